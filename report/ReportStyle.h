#pragma once
// The report's faces and rule colours, shared by the page layout, the
// title block and the plan.

#include <QColor>
#include <QFont>

struct ReportFonts {
    QFont title;
    QFont heading;
    QFont body;
    QFont bold;
    QFont small;

    // Liberation Sans, which the package depends on and which has the Greek
    // letters and signs the formulas use; embedded in the PDF.
    static ReportFonts Make();
};

inline const QColor kReportRule(90, 90, 90);
inline const QColor kReportHeaderFill(232, 236, 242);

// Millimetres on a device in its units.
class QPaintDevice;
qreal MmOn(const QPaintDevice& device, qreal millimetres);
