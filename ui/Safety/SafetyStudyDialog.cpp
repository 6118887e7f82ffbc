#include "Safety/SafetyStudyDialog.h"

#include "common/ScreenFit.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

SafetyStudyDialog::SafetyStudyDialog(const SafetyPanel::Texts& texts, std::optional<core::SafetyDesign> design,
                                     const core::NumberFormat& format, QWidget* parent)
    : QDialog(parent)
{
    constexpr int kRoomForMessages = 120;  // px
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
    // The panel's own size, with room for the scroll bar should the screen
    // be smaller still, and for its messages to grow as the values change.
    const QSize panel = grpSeguridad->sizeHint();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QMargins margins = layout->contentsMargins();
    ResizeWithinScreen(this, QSize(panel.width() + scrollBar + margins.left() + margins.right(),
                                   panel.height() + buttons->sizeHint().height() + layout->spacing() +
                                       margins.top() + margins.bottom() + kRoomForMessages));
    grpSeguridad->edtCorriente->setFocus();
}
