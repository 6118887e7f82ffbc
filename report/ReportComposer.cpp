#include "ReportComposer.h"

#include "DesignReport.h"

#include <QPainter>

#include <algorithm>

namespace {

// A face the package depends on, with the Greek letters and signs the
// formulas use; embedded in the PDF.
const QString kFace = QStringLiteral("Liberation Sans");

QFont font(qreal points, bool bold)
{
    QFont f(kFace);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

const QColor kRule(90, 90, 90);
const QColor kHeaderFill(232, 236, 242);

}  // namespace

ReportComposer::ReportComposer(QPagedPaintDevice& device, QPainter* painter, const ReportInput& input, int totalPages)
    : device_(device),
      painter_(painter),
      input_(input),
      total_(totalPages),
      title_(font(13, true)),
      heading_(font(11, true)),
      body_(font(9.5, false)),
      bold_(font(9.5, true)),
      small_(font(8, false))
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
        drawTitleBlock();
    y_ += titleBlockHeight() + Mm(6);
}

void ReportComposer::ensure(qreal height)
{
    // A block taller than a page starts on a page of its own and is cut there.
    if (y_ + height > height_ && y_ > titleBlockHeight() + Mm(6) + 1)
        startPage();
}

// The title block: the report's name and product, then the engineer's five
// texts, the program and the page, in a ruled box. Laid out by one function
// for measuring and drawing, so both agree; the page number is measured at
// its widest, so the block is as high on every page.
qreal ReportComposer::layTitleBlock(QPainter* painter)
{
    const qreal pad = Mm(1.5);
    const qreal half = width_ / 2;
    const qreal labelWidth = Mm(27);
    if (painter) {
        painter->fillRect(QRectF(0, 0, width_, titleHeight_), kHeaderFill);
        painter->setPen(QPen(kRule, Mm(0.3)));
        painter->drawRect(QRectF(0, 0, width_, titleHeight_));
    }
    const TextBlock name(kReportTitle, title_, &device_,
                         width_ - 2 * pad);
    qreal y = pad + name.Height() + pad;
    if (painter) {
        name.Draw(*painter, QPointF(pad, pad));
        const TextBlock product(QStringLiteral("Producto Zendrilo"), bold_, &device_, width_ - 2 * pad, Qt::AlignRight);
        product.Draw(*painter, QPointF(pad, pad + (name.Height() - product.Height()) / 2));
        painter->drawLine(QPointF(0, y - pad / 2), QPointF(width_, y - pad / 2));
    }
    const QString pageText =
        painter ? QStringLiteral("Página %1 de %2").arg(page_).arg(total_) : QStringLiteral("Página 999 de 999");
    const std::pair<QString, QString> cells[] = {
        {QStringLiteral("Proyecto"), input_.title.proyecto},
        {QStringLiteral("Cliente"), input_.title.cliente},
        {QStringLiteral("Ubicación"), input_.title.ubicacion},
        {QStringLiteral("Elaborado por"), input_.title.elaboradoPor},
        {QStringLiteral("Fecha"), input_.title.fecha},
        {QStringLiteral("Programa"), input_.programVersion + QStringLiteral("    ") + pageText},
    };
    for (int row = 0; row < 3; ++row) {
        qreal rowHeight = 0;
        for (int column = 0; column < 2; ++column) {
            const auto& [label, value] = cells[row * 2 + column];
            const qreal x = column * half + pad;
            const TextBlock labelText(label + QLatin1Char(':'), bold_, &device_, labelWidth);
            const TextBlock valueText(value, body_, &device_, half - labelWidth - 2 * pad);
            if (painter) {
                labelText.Draw(*painter, QPointF(x, y));
                valueText.Draw(*painter, QPointF(x + labelWidth, y));
            }
            rowHeight = std::max({rowHeight, labelText.Height(), valueText.Height()});
        }
        y += rowHeight + pad;
    }
    return y + pad;
}

qreal ReportComposer::titleBlockHeight()
{
    if (titleHeight_ < 0)
        titleHeight_ = layTitleBlock(nullptr);
    return titleHeight_;
}

void ReportComposer::drawTitleBlock()
{
    titleBlockHeight();
    painter_->save();
    layTitleBlock(painter_);
    painter_->restore();
}

void ReportComposer::Heading(const QString& text, qreal keepMm)
{
    const TextBlock block(text, heading_, &device_, width_);
    ensure(Mm(3) + block.Height() + Mm(keepMm));
    y_ += Mm(3);
    if (painter_) {
        block.Draw(*painter_, QPointF(0, y_));
        painter_->setPen(QPen(kRule, Mm(0.3)));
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
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool isHeader = header && r == 0;
        std::vector<TextBlock> cells;
        qreal rowHeight = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QString text =
                c < static_cast<std::size_t>(rows[r].size()) ? rows[r][static_cast<qsizetype>(c)] : QString();
            cells.emplace_back(text, isHeader ? bold_ : body_, &device_, widths[c] * width_ - 2 * pad);
            rowHeight = std::max(rowHeight, cells.back().Height());
        }
        rowHeight += 2 * pad;
        ensure(rowHeight);
        if (painter_) {
            QPainter& p = *painter_;
            if (isHeader)
                p.fillRect(QRectF(0, y_, width_, rowHeight), kHeaderFill);
            p.setPen(QPen(kRule, Mm(0.2)));
            qreal x = 0;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const qreal w = widths[c] * width_;
                p.drawRect(QRectF(x, y_, w, rowHeight));
                cells[c].Draw(p, QPointF(x + pad, y_ + pad));
                x += w;
            }
        }
        y_ += rowHeight;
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
            p.setPen(QPen(kRule, Mm(0.2)));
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
