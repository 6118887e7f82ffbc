/*
 * Draws a layout to scale inside a widget and turns wheel, mouse and keys into zooming, panning
 * and selecting. The view is two values, scale_ in pixels per metre and origin_ in metres;
 * painting, picking and zooming go through ToScreen and toMetres, so a view change sets those
 * values and asks for a repaint. While fitted_ is true, new elements and resizes refit the view; a
 * zoom or pan clears it. Selected rows are indices into elements_, so they mean something only
 * against the current list. Clicks report through selectionChanged, whereas SetSelection and
 * SetElements change the selection silently.
 */
#include "Layout/LayoutPlanView.h"

#include "GridLayout.h"
#include "NumberText.h"
#include "common/RegionalNumbers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRuler = 24;          // px, the rulers' width
constexpr double kPickPixels = 6;   // a click this near an element takes it
// Border that Fit leaves on each side, as a fraction of the layout's extent: 0.08 makes the fitted
// width 1.16 times the layout's own.
constexpr double kFitMargin = 0.08;

const QColor kGridColour{200, 0, 0};
const QColor kSeparateColour{0, 70, 200};
const QColor kFenceColour{0, 140, 60};
const QColor kSelectedColour{255, 170, 0};

// The kind is tested before the group, so a fence that belongs to a group still gets the fence
// colour.
QColor colourOf(const core::LayoutElement& e)
{
    if (e.kind == core::ElementKind::Fence)
        return kFenceColour;
    return e.group.empty() ? kGridColour : kSeparateColour;
}

// The 1-2-5 step of at least `least`.
double niceStep(double least)
{
    // The power of ten at or below `least`, which must be positive for the logarithm. For 6 it is
    // 1; the factors 1, 2 and 5 fall short and 10 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= least)
            return m * power;
    }
    return 10 * power;
}

QString metresText(double value, double step)
{
    // Enough decimals to tell neighbouring ticks apart: a step of 0.05 gives -log10 = 1.3, rounded
    // up to 2, while steps of 1 or more need none.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::fromStdString(core::DigitsText(value, decimals, RegionalFormat()));
}

}  // namespace

LayoutPlanView::LayoutPlanView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("planTrazado"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 260);
    setMouseTracking(false);
    setAccessibleName(QStringLiteral("Plano del trazado"));
    setAccessibleDescription(QStringLiteral("Rueda o + y − para acercar o alejar, flechas o arrastre para mover, "
                                            "clic para elegir un elemento, Supr para quitar lo elegido"));
    setToolTip(accessibleDescription());
}

void LayoutPlanView::SetElements(const std::vector<core::LayoutElement>& elements)
{
    // Rows are kept by position, not by identity: one that still exists stays selected even if
    // another element now lies there. Rows past the new end are dropped without a signal.
    elements_ = elements;
    std::set<int> kept;
    for (const int row : selection_) {
        if (row < static_cast<int>(elements_.size()))
            kept.insert(row);
    }
    selection_ = kept;
    if (fitted_)
        Fit();
    update();
}

// Emits nothing, so a listener that answers selectionChanged by calling this does not start a
// loop. Rows are not checked against elements_; one past the end simply matches nothing when
// painting.
void LayoutPlanView::SetSelection(const std::set<int>& rows)
{
    selection_ = rows;
    update();
}

QRectF LayoutPlanView::drawingArea() const
{
    // At least one pixel each way, so that Fit still gets a positive scale when the widget is
    // smaller than its rulers.
    return QRectF(kRuler, kRuler, std::max(1, width() - kRuler), std::max(1, height() - kRuler));
}

void LayoutPlanView::Fit()
{
    fitted_ = true;
    // Without elements there are no extents to measure, so a plain view of 10 pixels per metre
    // from the origin is used.
    if (elements_.empty()) {
        scale_ = 10;
        origin_ = {0, 0};
        update();
        return;
    }
    double x0 = elements_[0].a.x, x1 = x0, y0 = elements_[0].a.y, y1 = y0;
    for (const core::LayoutElement& e : elements_) {
        for (const core::LayoutPoint& p : {e.a, e.b}) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    const QRectF area = drawingArea();
    // A lone rod or a straight horizontal or vertical line has no extent in some direction; one
    // metre stands in for it and prevents a division by zero.
    const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
    // The tighter direction decides. For a 600 x 400 px area and a 50 x 20 m layout the ratios are
    // about 10.3 and 17.2, so 10.3 is taken and both extents fit.
    scale_ = std::min(area.width() / (w * (1 + 2 * kFitMargin)), area.height() / (h * (1 + 2 * kFitMargin)));
    // The layout in the middle of the area.
    origin_ = {(x0 + x1) / 2 - area.width() / scale_ / 2, (y0 + y1) / 2 - area.height() / scale_ / 2};
    fitted_ = true;
    update();
}

QPointF LayoutPlanView::ToScreen(core::LayoutPoint p) const
{
    const QRectF area = drawingArea();
    // Metres grow upwards and pixels downwards, hence the subtraction from the bottom. With the
    // area's corner at (24, 324), origin (0, 0) and scale 10, the point (5, 5) lands on (74, 274).
    return {area.left() + (p.x - origin_.x()) * scale_, area.bottom() - (p.y - origin_.y()) * scale_};
}

core::LayoutPoint LayoutPlanView::toMetres(QPointF s) const
{
    const QRectF area = drawingArea();
    // The exact inverse of ToScreen; the two have to change together, or clicks and zooming drift
    // away from what is painted.
    return {origin_.x() + (s.x() - area.left()) / scale_, origin_.y() + (area.bottom() - s.y()) / scale_};
}

std::optional<int> LayoutPlanView::ElementAt(QPointF screen) const
{
    const core::LayoutPoint p = toMetres(screen);
    std::optional<int> best;
    // The tolerance is fixed in pixels but compared in metres: at 10 pixels per metre it is 0.6 m,
    // and it shrinks as the user zooms in.
    double nearest = kPickPixels / scale_;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const core::LayoutElement& e = elements_[i];
        const double d = e.kind == core::ElementKind::Rod ? std::hypot(p.x - e.a.x, p.y - e.a.y)
                                                          : core::DistanceToSegment(p, e.a, e.b);
        // A rod on a conductor is taken before it: it is the smaller target.
        const double weighed = e.kind == core::ElementKind::Rod ? d * 0.5 : d;
        // Equality lets the later element win a tie, which matches its being painted over the
        // earlier one. As a rod's distance counts half, it is caught up to 12 pixels away.
        if (weighed <= nearest) {
            nearest = weighed;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void LayoutPlanView::zoomAbout(QPointF screen, double factor)
{
    // Read before scale_ changes: this is the place in metres that must still lie under the same
    // pixel afterwards.
    const core::LayoutPoint fixed = toMetres(screen);
    scale_ = std::clamp(scale_ * factor, 1e-4, 1e5);
    fitted_ = false;
    const QRectF area = drawingArea();
    // ToScreen solved for the origin with the new scale. It uses the clamped value, so at either
    // zoom limit the view stays put instead of sliding.
    origin_ = {fixed.x - (screen.x() - area.left()) / scale_, fixed.y - (area.bottom() - screen.y()) / scale_};
    update();
}

void LayoutPlanView::select(std::set<int> rows)
{
    // Clicking what is already selected causes neither a repaint nor a signal. Otherwise the new
    // rows are stored before the signal, so a listener reading Selection() sees them.
    if (rows == selection_)
        return;
    selection_ = std::move(rows);
    update();
    emit selectionChanged(selection_);
}

void LayoutPlanView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = drawingArea();
    // Save and restore bracket the clip, since the rulers painted afterwards lie outside the
    // drawing area.
    painter.save();
    painter.setClipRect(area);
    for (int pass = 0; pass < 2; ++pass) {  // the selection over the rest
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const core::LayoutElement& e = elements_[i];
            const bool selected = selection_.count(static_cast<int>(i)) > 0;
            if (selected != (pass == 1))
                continue;
            QPen pen(selected ? kSelectedColour : colourOf(e), selected ? 4 : 1.5);
            if (e.kind == core::ElementKind::Fence)
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            if (e.kind == core::ElementKind::Rod) {
                painter.setBrush(selected ? kSelectedColour : colourOf(e));
                // The radius is in pixels, so a rod stays visible at any zoom.
                painter.drawEllipse(ToScreen(e.a), 3.5, 3.5);
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.drawLine(ToScreen(e.a), ToScreen(e.b));
            }
        }
    }
    painter.restore();

    // Rulers: ticks at a 1-2-5 step some 60 px apart.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, width(), kRuler), QColor(240, 240, 240));
    painter.fillRect(QRectF(0, 0, kRuler, height()), QColor(240, 240, 240));
    painter.setPen(Qt::black);
    QFont small = font();
    // pointSizeF is -1 for a font sized in pixels; the lower bound of 6 covers that case too.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    painter.setFont(small);
    // At 10 pixels per metre, 60 px is 6 m, which becomes a 10 m step with ticks 100 px apart.
    const double step = niceStep(60 / scale_);
    const core::LayoutPoint low = toMetres(area.bottomLeft()), high = toMetres(area.topRight());
    // Starts at the first multiple of the step in view: a left edge at 12 m with a step of 5 gives
    // 15.
    for (double x = std::ceil(low.x / step) * step; x <= high.x; x += step) {
        const double sx = ToScreen({x, 0}).x();
        painter.drawLine(QPointF(sx, kRuler - 6), QPointF(sx, kRuler));
        painter.drawText(QRectF(sx + 2, 0, 80, kRuler - 4), Qt::AlignLeft | Qt::AlignVCenter, metresText(x, step));
    }
    for (double y = std::ceil(low.y / step) * step; y <= high.y; y += step) {
        const double sy = ToScreen({0, y}).y();
        painter.drawLine(QPointF(kRuler - 6, sy), QPointF(kRuler, sy));
        painter.save();
        // After the turn, text runs up the screen and the local y axis points right. The label's
        // box then covers x from 0 to 18, just left of the 6 px tick.
        painter.translate(kRuler - 8, sy - 2);
        painter.rotate(-90);
        painter.drawText(QRectF(0, -kRuler + 8, 80, kRuler - 6), Qt::AlignLeft | Qt::AlignVCenter, metresText(y, step));
        painter.restore();
    }
    painter.drawText(QRectF(0, 0, kRuler, kRuler), Qt::AlignCenter, QStringLiteral("m"));

    // The legend, top right.
    const struct {
        QColor colour;
        const char* text;
        bool dashed, dot;
    } legend[] = {{kGridColour, "Conductor de la malla", false, false},
                  {kGridColour, "Barra", false, true},
                  {kSeparateColour, "Metal aparte", false, false},
                  {kFenceColour, "Línea de cerco", true, false}};
    const QFontMetrics metrics(small);
    int widest = 0;
    for (const auto& item : legend)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(item.text)));
    const double lineHeight = metrics.height() + 2;
    // The box height and the loop below both count four entries, so a new legend row has to change
    // both.
    const QRectF box(area.right() - widest - 40, area.top() + 6, widest + 34, lineHeight * 4 + 8);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(box);
    for (int k = 0; k < 4; ++k) {
        const double y = box.top() + 4 + lineHeight * (k + 0.5);
        QPen pen(legend[k].colour, 1.5);
        if (legend[k].dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        if (legend[k].dot) {
            painter.setBrush(legend[k].colour);
            painter.drawEllipse(QPointF(box.left() + 14, y), 3.5, 3.5);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.drawLine(QPointF(box.left() + 5, y), QPointF(box.left() + 23, y));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left() + 28, y - lineHeight / 2, widest + 4, lineHeight), Qt::AlignVCenter,
                         QString::fromUtf8(legend[k].text));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void LayoutPlanView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units, so it scales by 1.25; finer devices send fractions, and half a
    // notch gives about 1.12.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAbout(event->position(), std::pow(1.25, steps));
    event->accept();
}

void LayoutPlanView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    pressedAt_ = event->position();
    dragged_ = false;
    event->accept();
}

void LayoutPlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressedAt_)
        return;
    const QPointF moved = event->position() - *pressedAt_;
    // Until the pointer has moved 4 pixels from the press it still counts as a click, so a
    // slightly shaky hand selects rather than pans.
    if (!dragged_ && moved.manhattanLength() < 4)
        return;
    dragged_ = true;
    fitted_ = false;
    origin_ -= QPointF(moved.x() / scale_, -moved.y() / scale_);
    // From here on this holds the last pointer position, so each move adds just its own increment
    // to the origin.
    pressedAt_ = event->position();
    update();
}

void LayoutPlanView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedAt_ && !dragged_ && event->button() == Qt::LeftButton) {
        const std::optional<int> hit = ElementAt(event->position());
        // Without Ctrl the set starts empty, so a click on a bare spot clears the selection; with
        // Ctrl such a click leaves it alone, and one on a selected element removes it.
        std::set<int> rows = event->modifiers() & Qt::ControlModifier ? selection_ : std::set<int>{};
        if (hit) {
            if (event->modifiers() & Qt::ControlModifier && rows.count(*hit))
                rows.erase(*hit);
            else
                rows.insert(*hit);
        }
        select(rows);
    }
    pressedAt_.reset();
    dragged_ = false;
}

void LayoutPlanView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle = drawingArea().center();
    // 40 pixels in metres, so an arrow press moves the picture equally far at any zoom.
    const double pan = 40 / scale_;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ||
        event->key() == Qt::Key_Down)
        fitted_ = false;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoomAbout(middle, 1.25); break;
        case Qt::Key_Minus: zoomAbout(middle, 1 / 1.25); break;
        case Qt::Key_Left: origin_.rx() -= pan; update(); break;
        case Qt::Key_Right: origin_.rx() += pan; update(); break;
        case Qt::Key_Up: origin_.ry() += pan; update(); break;
        case Qt::Key_Down: origin_.ry() -= pan; update(); break;
        case Qt::Key_Delete:
            // Nothing is removed here: the owner is asked, and the plan changes when SetElements
            // brings a new list.
            if (!selection_.empty())
                emit deleteRequested();
            break;
        // Returns before the accept below, so keys not handled here keep the base class's
        // treatment and can reach the parent.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void LayoutPlanView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The whole layout stays in view until the user zooms or pans.
    if (fitted_)
        Fit();
}
