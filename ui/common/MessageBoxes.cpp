#include "common/MessageBoxes.h"

#include "common/AppTitle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// A box that stays over the window it was opened from (its parent), yet
// stands centred on the screen rather than on that window.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // the box takes its final size here
        const QScreen* where = screen();
        if (!where)
            return;
        const QRect available = where->availableGeometry();
        const QSize outer = frameGeometry().size();
        move(available.x() + (available.width() - outer.width()) / 2,
             available.y() + (available.height() - outer.height()) / 2);
    }
};

// The desktop decides where the toolkit puts Yes and No (GNOME puts No
// first); every box's button row takes the one order the boxes are made
// for, "&Yes" before "&No", whatever the desktop.
class YesBeforeNoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

void keepButtonOrder(QMessageBox* box)
{
    static YesBeforeNoStyle* style = [] {
        auto* made = new YesBeforeNoStyle;  // follows the application's style, lives for the run
        made->setParent(qApp);
        return made;
    }();
    if (auto* row = box->findChild<QDialogButtonBox*>())
        row->setStyle(style);
}

QMessageBox* makeBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    auto* box = new ScreenCentredBox(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Field texts reach these boxes inside error messages: never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    keepButtonOrder(box);
    return box;
}

void showWithOk(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    std::unique_ptr<QMessageBox> box(makeBox(icon, caption, text));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->exec();
}

class QtMessageBoxes : public MessageBoxes {
public:
    void ShowMessage(const QString& text) override { showWithOk(QMessageBox::NoIcon, ApplicationTitle(), text); }

    bool Confirm(const QString& text) override
    {
        std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Question, QStringLiteral("Confirm"), text));
        QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);  // Escape and the close box answer No
        box->exec();
        return box->clickedButton() == yes;
    }

    void Inform(const QString& text) override
    {
        showWithOk(QMessageBox::Information, QStringLiteral("Information"), text);
    }

    void ShowError(const QString& text) override { showWithOk(QMessageBox::Critical, ApplicationTitle(), text); }

    SaveAnswer AskToSave(const QString& text) override
    {
        std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Warning, ApplicationTitle(), text));
        QPushButton* save = box->addButton(QStringLiteral("&Guardar"), QMessageBox::AcceptRole);
        QPushButton* discard = box->addButton(QStringLiteral("&No guardar"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box->setDefaultButton(save);
        box->setEscapeButton(cancel);
        box->exec();
        if (box->clickedButton() == save)
            return SaveAnswer::Save;
        if (box->clickedButton() == discard)
            return SaveAnswer::Discard;
        return SaveAnswer::Cancel;
    }
};

QtMessageBoxes& toolkitBoxes()
{
    static QtMessageBoxes boxes;
    return boxes;
}

MessageBoxes* installed = nullptr;

}  // namespace

MessageBoxes& Boxes() { return installed ? *installed : toolkitBoxes(); }

void SetBoxes(MessageBoxes* boxes) { installed = boxes; }
