#include "common/SaveFileDialog.h"

#include <QFileDialog>

QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                         const QString& suffix)
{
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
