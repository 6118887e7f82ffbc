#include "MessageBoxes.h"

#include "AppTitle.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox* makeBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    auto* box = new QMessageBox(icon, caption, text);
    // Field texts reach these boxes inside error messages: never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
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
    void ShowMessage(const QString& text) override
    {
        showWithOk(QMessageBox::NoIcon, ApplicationTitle(), text);
    }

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

    void ShowError(const QString& text) override
    {
        showWithOk(QMessageBox::Critical, ApplicationTitle(), text);
    }
};

QtMessageBoxes& toolkitBoxes()
{
    static QtMessageBoxes boxes;
    return boxes;
}

MessageBoxes* installed = nullptr;

}  // namespace

MessageBoxes& Boxes()
{
    return installed ? *installed : toolkitBoxes();
}

void SetBoxes(MessageBoxes* boxes)
{
    installed = boxes;
}
