#include "ReportComposer.h"

#include <QPainter>

#include <algorithm>

ReportComposer::ReportComposer(QPagedPaintDevice& device, QPainter* painter, PageDecoration decoration,
                               int totalPages)
    : device_(device),
      painter_(painter),
      decoration_(std::move(decoration)),
      total_(totalPages),
      fonts_(ReportFonts::Make()),
      title_(fonts_.title),
      heading_(fonts_.heading),
      body_(fonts_.body),
      bold_(fonts_.bold),
      small_(fonts_.small)
{
    width_ = device_.width();
    height_ = device_.height();
    startPage();
}

qreal ReportComposer::Mm(qreal millimetres) const { return millimetres * device_.logicalDpiY() / 25.4; }

void ReportComposer::startPage()
{
    if (page_ > 0 && painter_)
        device_.newPage();
    ++page_;
    y_ = 0;
    if (painter_)
        decoration_(painter_, width_, page_, total_);
    y_ += decorationHeight() + Mm(6);
}

void ReportComposer::ensure(qreal height)
{
    // A block taller than a page starts on a page of its own and is cut there.
    if (y_ + height > height_ && y_ > decorationHeight() + Mm(6) + 1) {
        startPage();
        if (!placingHeading_ && !heading_Text_.isEmpty())
            continuation();
    }
}

void ReportComposer::continuation()
{
    const TextBlock block(heading_Text_ + QStringLiteral(" (continuación)"), bold_, &device_, width_);
    if (painter_)
        block.Draw(*painter_, QPointF(0, y_));
    y_ += block.Height() + Mm(2);
}

qreal ReportComposer::decorationHeight()
{
    if (decorationHeight_ < 0)
        decorationHeight_ = decoration_(nullptr, width_, page_, 0);
    return decorationHeight_;
}

void ReportComposer::Heading(const QString& text, qreal keepMm)
{
    const TextBlock block(text, heading_, &device_, width_);
    placingHeading_ = true;
    ensure(Mm(3) + block.Height() + Mm(keepMm));
    placingHeading_ = false;
    heading_Text_ = text;
    y_ += Mm(3);
    if (painter_) {
        block.Draw(*painter_, QPointF(0, y_));
        painter_->setPen(QPen(kReportRule, Mm(0.3)));
        painter_->drawLine(QPointF(0, y_ + block.Height() + Mm(0.8)), QPointF(width_, y_ + block.Height() + Mm(0.8)));
    }
    y_ += block.Height() + Mm(2.5);
}

void ReportComposer::Paragraph(const QString& text, bool small)
{
    const TextBlock block(text, small ? small_ : body_, &device_, width_);
    ensure(block.Height());
    if (painter_)
        block.Draw(*painter_, QPointF(0, y_));
    y_ += block.Height() + Mm(1.5);
}

void ReportComposer::Emphasis(const QString& text)
{
    const TextBlock block(text, bold_, &device_, width_);
    ensure(block.Height());
    if (painter_)
        block.Draw(*painter_, QPointF(0, y_));
    y_ += block.Height() + Mm(1.5);
}

void ReportComposer::Formula(const QString& text)
{
    const TextBlock block(text, bold_, &device_, width_ - Mm(20), Qt::AlignLeft);
    ensure(block.Height() + Mm(2));
    if (painter_)
        block.Draw(*painter_, QPointF(Mm(10), y_ + Mm(0.5)));
    y_ += block.Height() + Mm(2.5);
}

void ReportComposer::Table(const std::vector<QStringList>& rows, const std::vector<qreal>& widths, bool header)
{
    const qreal pad = Mm(1.2);
    // Every row laid out once: its cells and its height.
    struct Row {
        std::vector<TextBlock> cells;
        qreal height = 0;
        bool header = false;
    };
    std::vector<Row> laid(rows.size());
    qreal total = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Row& row = laid[r];
        row.header = header && r == 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QString text =
                c < static_cast<std::size_t>(rows[r].size()) ? rows[r][static_cast<qsizetype>(c)] : QString();
            row.cells.emplace_back(text, row.header ? bold_ : body_, &device_, widths[c] * width_ - 2 * pad);
            row.height = std::max(row.height, row.cells.back().Height());
        }
        row.height += 2 * pad;
        total += row.height;
    }
    const auto draw = [&](const Row& row) {
        if (painter_) {
            QPainter& p = *painter_;
            if (row.header)
                p.fillRect(QRectF(0, y_, width_, row.height), kReportHeaderFill);
            p.setPen(QPen(kReportRule, Mm(0.2)));
            qreal x = 0;
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                const qreal w = widths[c] * width_;
                p.drawRect(QRectF(x, y_, w, row.height));
                row.cells[c].Draw(p, QPointF(x + pad, y_ + pad));
                x += w;
            }
        }
        y_ += row.height;
    };

    // A short table stays on one page; a longer one starts with its header
    // and first row together and repeats the header on every page it reaches.
    if (laid.size() <= kTableKeptWhole)
        ensure(total);
    else if (laid.size() >= 2)
        ensure(laid[0].height + laid[1].height);
    for (std::size_t r = 0; r < laid.size(); ++r) {
        const Row& row = laid[r];
        const qreal before = y_;
        ensure(row.height);
        const bool newPage = y_ < before;
        if (newPage && header && r > 0)
            draw(laid[0]);
        draw(row);
    }
    y_ += Mm(2);
}

void ReportComposer::Picture(qreal widthMm, qreal heightMm, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    const qreal w = std::min(Mm(widthMm), width_);
    const qreal h = Mm(heightMm) * w / Mm(widthMm);
    ensure(h);
    if (painter_)
        draw(*painter_, QRectF((width_ - w) / 2, y_, w, h));
    y_ += h + Mm(2);
}

void ReportComposer::NewPage()
{
    if (y_ > decorationHeight() + Mm(6) + 1)
        startPage();
}

void ReportComposer::Boxes(const std::vector<QStringList>& boxes)
{
    if (boxes.empty())
        return;
    const qreal gap = Mm(4);
    const qreal pad = Mm(1.5);
    const qreal w = (width_ - gap * static_cast<qreal>(boxes.size() - 1)) / static_cast<qreal>(boxes.size());
    qreal height = 0;
    for (const QStringList& box : boxes) {
        qreal h = 0;
        for (qsizetype i = 0; i < box.size(); ++i)
            h += TextBlock(box[i], i == 0 ? bold_ : body_, &device_, w - 2 * pad).Height();
        height = std::max(height, h + 2 * pad);
    }
    ensure(height);
    if (painter_) {
        QPainter& p = *painter_;
        qreal x = 0;
        for (const QStringList& box : boxes) {
            p.setPen(QPen(kReportRule, Mm(0.2)));
            p.drawRect(QRectF(x, y_, w, height));
            qreal y = y_ + pad;
            for (qsizetype i = 0; i < box.size(); ++i) {
                const TextBlock line(box[i], i == 0 ? bold_ : body_, &device_, w - 2 * pad);
                line.Draw(p, QPointF(x + pad, y));
                y += line.Height();
            }
            x += w + gap;
        }
    }
    y_ += height + Mm(2);
}
