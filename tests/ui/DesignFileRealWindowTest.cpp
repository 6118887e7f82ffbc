// On a real X desktop, as a user: type a design, press Ctrl+S, type a name
// without its extension into the toolkit's own file dialog, and find the
// design file under the name with ".zendrilo" added, the caption naming it;
// press Ctrl+O and open a design file through the same dialog.
#include "DesignWindowFixture.h"

#include "DesignFile.h"

#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Once the toolkit's file dialog has the focus, types `path` into its name
// field and presses Enter, as a user would wait for it; true once done.
class FileDialogUser {
public:
    explicit FileDialogUser(QString path) : path_(std::move(path))
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
        QTimer::singleShot(60000, [] {
            if (QWidget* top = QApplication::activeModalWidget())
                top->close();
        });
    }
    bool answered() const { return answered_; }

private:
    void answer()
    {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || answered_ || !files->isActiveWindow())
            return;
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        answered_ = true;
        timer_.stop();
        QMetaObject::invokeMethod(
            qApp,
            [name, path = path_] {
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, path);
                QTest::keyClick(name, Qt::Key_Return);
            },
            Qt::QueuedConnection);
    }

    QString path_;
    QTimer timer_;
    bool answered_ = false;
};

}  // namespace

class DesignFileRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void ctrlSSavesThroughTheFileDialog()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);  // the toolkit's own boxes
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("malla-norte"));
        {
            FileDialogUser user(typed);
            w.edtLargo->setFocus();
            QTest::keyClick(w.edtLargo, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(user.answered());
        }
        QFile saved(typed + QStringLiteral(".zendrilo"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const core::DesignDocument design = core::ReadDesignFile(saved.readAll().toStdString(), {",", "."});
        QCOMPARE(design[core::InputField::Largo], std::string("20"));
        QCOMPARE(design[core::InputField::Rho2], std::string("300"));
        QCOMPARE(w.windowTitle(), QStringLiteral("malla-norte.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
    }

    void ctrlOOpensThroughTheFileDialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("planta-sur.zendrilo"));
        {
            DesignWindowFixture first;
            first.FillExampleA();
            first.window->edtLargo->setText(QStringLiteral("35"));
            first.window->SetFileChoosers({}, [&](QWidget*, const QString&) { return path; });
            first.window->actGuardarComo->trigger();
            QVERIFY(QFile::exists(path));
        }
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);
        TfrmPrincipal& w = *f.window;
        {
            FileDialogUser user(path);
            w.edtAncho->setFocus();
            QTest::keyClick(w.edtAncho, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(user.answered());
        }
        QCOMPARE(w.edtLargo->text(), QStringLiteral("35"));
        QCOMPARE(w.edtRho2->text(), QStringLiteral("300"));
        QCOMPARE(w.windowTitle(), QStringLiteral("planta-sur.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
    }
};

QTEST_MAIN(DesignFileRealWindowTest)
#include "DesignFileRealWindowTest.moc"
