#include "Safety/SafetyStudyDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

SafetyStudyDialog::SafetyStudyDialog(const SafetyPanel::Texts& texts, std::optional<core::SafetyDesign> design,
                                     const core::NumberFormat& format, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SafetyStudyDialog"));
    setWindowTitle(QStringLiteral("Verificación de seguridad"));
    setModal(true);
    grpSeguridad = new SafetyPanel(std::move(design), format, this);
    grpSeguridad->ShowEntries(texts);
    // Taller than a small screen: the rows scroll, the button stays.
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(grpSeguridad);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(this);
    btnCerrar = buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setAutoDefault(false);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroller);
    layout->addWidget(buttons);
    resize(760, 760);
    grpSeguridad->edtCorriente->setFocus();
}
