#pragma once
// The layout dialog's plan: every element of the table where it lies, the
// grid's conductors and rods, separate metal and fence lines each in its
// own colour with a legend, metres on rulers along the top and the left.
// The wheel and the + and − keys zoom about the pointer or the middle,
// dragging or the arrow keys pan, "Ajustar" fits; a click selects the
// element under the pointer (Ctrl adds to the selection) and Delete asks
// for the selection to be removed.

#include "LayoutElements.h"

#include <QPointF>
#include <QWidget>

#include <optional>
#include <set>
#include <vector>

class LayoutPlanView : public QWidget {
    Q_OBJECT

public:
    explicit LayoutPlanView(QWidget* parent = nullptr);

    void SetElements(const std::vector<core::LayoutElement>& elements);
    void SetSelection(const std::set<int>& rows);
    const std::set<int>& Selection() const { return selection_; }
    // Shows the whole layout.
    void Fit();
    double PixelsPerMetre() const { return scale_; }
    // Where a point of the layout is on the widget, and the element nearest
    // a place on it (within a few pixels), for the pointer and for tests.
    QPointF ToScreen(core::LayoutPoint p) const;
    std::optional<int> ElementAt(QPointF screen) const;

signals:
    void selectionChanged(const std::set<int>& rows);
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    core::LayoutPoint toMetres(QPointF screen) const;
    void zoomAbout(QPointF screen, double factor);
    void select(std::set<int> rows);
    QRectF drawingArea() const;

    std::vector<core::LayoutElement> elements_;
    std::set<int> selection_;
    double scale_ = 10;      // pixels per metre
    QPointF origin_{0, 0};   // the metres at the drawing area's lower left corner
    bool fitted_ = true;  // showing the whole layout, as the user has not zoomed or panned
    std::optional<QPointF> pressedAt_;
    bool dragged_ = false;
};
