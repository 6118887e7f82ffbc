// The toolkit's boxes themselves: captions, icons, buttons and the answers
// that Enter, Escape and the access keys give.
#include "common/AppTitle.h"
#include "common/MessageBoxes.h"
#include "ModalGuard.h"

#include <QAbstractButton>

#include <algorithm>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QStringList buttonsLeftToRight;
    Qt::TextFormat format = Qt::AutoText;
};

}  // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

    // Runs `show` with a box answered by `key`, and returns what the box showed.
    template <typename Show> SeenBox run(int key, Show show)
    {
        SeenBox seen;
        QTimer::singleShot(0, [&seen, key] {
            const auto closeBox = CloseModalWhenDone();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            QList<QAbstractButton*> placed = box->buttons();
            std::sort(placed.begin(), placed.end(), [box](QAbstractButton* a, QAbstractButton* b) {
                return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
            });
            for (QAbstractButton* button : placed)
                seen.buttonsLeftToRight << button->text();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        });
        show();
        return seen;
    }

private slots:
    void confirmationAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter on the default Yes") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("access key N") << int(Qt::Key_N) << false;
        QTest::newRow("access key Y") << int(Qt::Key_Y) << true;
    }

    void confirmationAnswers()
    {
        QFETCH(int, key);
        QFETCH(bool, yes);
        bool answer = !yes;
        const SeenBox seen =
            run(key, [&] { answer = Boxes().Confirm(QStringLiteral("Esta seguro de borrar todos los datos")); });
        QCOMPARE(answer, yes);
        QCOMPARE(seen.caption, QStringLiteral("Confirm"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QStringList({QStringLiteral("&Yes"), QStringLiteral("&No")}));
        // On every desktop (this test runs under several).
        QCOMPARE(seen.buttonsLeftToRight, QStringList({QStringLiteral("&Yes"), QStringLiteral("&No")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
        QCOMPARE(seen.text, QStringLiteral("Esta seguro de borrar todos los datos"));
    }

    void plainInformationAndErrorBoxes()
    {
        const SeenBox plain =
            run(Qt::Key_Return, [] { Boxes().ShowMessage(QStringLiteral("Por favor introduzca numeros")); });
        QCOMPARE(plain.caption, ApplicationTitle());
        QCOMPARE(plain.icon, QMessageBox::NoIcon);
        QCOMPARE(plain.buttons, QStringList({QStringLiteral("OK")}));

        const SeenBox info = run(Qt::Key_Escape, [] { Boxes().Inform(QStringLiteral("Cerrando aplicación.")); });
        QCOMPARE(info.caption, QStringLiteral("Information"));
        QCOMPARE(info.icon, QMessageBox::Information);
        QCOMPARE(info.buttons, QStringList({QStringLiteral("OK")}));

        const SeenBox error =
            run(Qt::Key_Return, [] { Boxes().ShowError(QStringLiteral("'<b>x</b>' is not a valid integer value.")); });
        QCOMPARE(error.caption, ApplicationTitle());
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.buttons, QStringList({QStringLiteral("OK")}));
        QCOMPARE(error.format, Qt::PlainText);  // a field text is never read as markup
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
