#pragma once
// Lays a report out on pages: the title block at the top of every page,
// then headings, paragraphs, tables and pictures one below the other, a new
// page where the next one does not fit. Run once without a painter to count
// the pages, then with one to draw them ("Página N de M").

#include "ReportInput.h"
#include "TextBlock.h"

#include <QFont>
#include <QPagedPaintDevice>

#include <functional>
#include <vector>

class QPainter;

class ReportComposer {
public:
    // `painter` null: measure only.
    ReportComposer(QPagedPaintDevice& device, QPainter* painter, const ReportInput& input, int totalPages);

    // A heading that stays on one page with the next `keepMm` millimetres.
    void Heading(const QString& text, qreal keepMm = 25);
    void Paragraph(const QString& text, bool small = false);
    // A formula on a line of its own, set off from the text.
    void Formula(const QString& text);
    // Rows of cells; the first row is the header when `header` is set.
    // `widths` are fractions of the text width.
    void Table(const std::vector<QStringList>& rows, const std::vector<qreal>& widths, bool header);
    // A picture of `height` millimetres drawn by `draw` into the given box.
    void Picture(qreal widthMm, qreal heightMm, const std::function<void(QPainter&, const QRectF&)>& draw);
    // Boxes side by side, each a caption and lines.
    void Boxes(const std::vector<QStringList>& boxes);

    // "N. text", numbering the sections in the order they are made.
    QString Numbered(const QString& text) { return QStringLiteral("%1. ").arg(++section_) + text; }

    int Pages() const { return page_; }
    qreal Mm(qreal millimetres) const;

    QFont BodyFont() const { return body_; }

private:
    void ensure(qreal height);
    void startPage();
    qreal layTitleBlock(QPainter* painter);
    qreal titleBlockHeight();
    void drawTitleBlock();

    QPagedPaintDevice& device_;
    QPainter* painter_;
    const ReportInput& input_;
    int total_;
    int page_ = 0;
    int section_ = 0;
    qreal y_ = 0;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal titleHeight_ = -1;
    QFont title_;
    QFont heading_;
    QFont body_;
    QFont bold_;
    QFont small_;
};
