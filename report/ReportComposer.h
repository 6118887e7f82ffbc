#pragma once
// Lays a document out on pages: a decoration it is given at the top of
// every page, then headings, paragraphs, tables and pictures one below the
// other, a new page where the next one does not fit. Run once without a
// painter to count the pages, then with one to draw them ("Página N de M").

#include "ReportStyle.h"
#include "TextBlock.h"

#include <QFont>
#include <QPagedPaintDevice>

#include <functional>
#include <vector>

class QPainter;

class ReportComposer {
public:
    static constexpr std::size_t kTableKeptWhole = 12;

    // Lays out (and with a painter, draws) what tops page `page` of `pages`
    // (0 while counting), `width` wide; returns its height, the same on
    // every page.
    using PageDecoration = std::function<qreal(QPainter* painter, qreal width, int page, int pages)>;

    // `painter` null: measure only.
    ReportComposer(QPagedPaintDevice& device, QPainter* painter, PageDecoration decoration, int totalPages);

    // A heading that stays on one page with the next `keepMm` millimetres.
    void Heading(const QString& text, qreal keepMm = 25);
    void Paragraph(const QString& text, bool small = false);
    // A paragraph in bold: the sentence a reader must not miss.
    void Emphasis(const QString& text);
    // A formula on a line of its own, set off from the text.
    void Formula(const QString& text);
    // Rows of cells; the first row is the header when `header` is set.
    // `widths` are fractions of the text width. A table of up to
    // kTableKeptWhole rows is never split; a longer one repeats its header
    // on each page.
    void Table(const std::vector<QStringList>& rows, const std::vector<qreal>& widths, bool header);
    // A picture of `height` millimetres drawn by `draw` into the given box.
    void Picture(qreal widthMm, qreal heightMm, const std::function<void(QPainter&, const QRectF&)>& draw);
    // What follows starts on a page of its own, unless the page is still empty.
    void NewPage();
    // Boxes side by side, each a caption and lines.
    void Boxes(const std::vector<QStringList>& boxes);

    // "N. text", numbering the sections in the order they are made.
    QString Numbered(const QString& text) { return QStringLiteral("%1. ").arg(++section_) + text; }
    // "Figura N. text", numbering the figures in the order they are made.
    QString Figure(const QString& text) { return QStringLiteral("Figura %1. ").arg(++figure_) + text; }

    int Pages() const { return page_; }
    qreal Mm(qreal millimetres) const;

    const ReportFonts& Fonts() const { return fonts_; }
    // The width and the height left on the current page, in device units.
    qreal Width() const { return width_; }
    qreal HeightLeft() const { return height_ - y_; }

private:
    void ensure(qreal height);
    void continuation();
    void startPage();
    qreal decorationHeight();

    QPagedPaintDevice& device_;
    QPainter* painter_;
    PageDecoration decoration_;
    int total_;
    int page_ = 0;
    int section_ = 0;
    int figure_ = 0;
    // The section being laid out, named again atop each page it reaches.
    QString heading_Text_;
    bool placingHeading_ = false;
    qreal y_ = 0;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal decorationHeight_ = -1;
    ReportFonts fonts_;
    QFont title_;
    QFont heading_;
    QFont body_;
    QFont bold_;
    QFont small_;
};
