#include "DxfWriter.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// Windows-1252's printable characters in 0x80-0x9F; the rest of its upper
// half is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    u'\u20AC', 0,        u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,        u'\u017D', 0,
    0,        u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,        u'\u017E', u'\u0178',
};

QByteArray numberText(double value)
{
    // Shortest text that reads back to the same double; to_chars ignores
    // the locale, so the decimal mark is always a period.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value == 0 ? 0.0 : value);
    if (error != std::errc())
        return "0";
    QByteArray text(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

}  // namespace

void DxfDrawing::AddLayer(const QString& name, Colour colour) { layers_.push_back({name, colour}); }

void DxfDrawing::AddNote(const QString& text) { notes_.push_back(text); }

QByteArray DxfDrawing::EncodedText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            out += ' ';  // a line break would end the value mid-text
        } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
        } else if (const auto high = std::find(kCp1252High.begin(), kCp1252High.end(), static_cast<char16_t>(c));
                   c <= 0xFFFF && high != kCp1252High.end()) {
            out += static_cast<char>(0x80 + (high - kCp1252High.begin()));
        } else if (c <= 0xFFFF) {
            out += QStringLiteral("\\U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        } else {
            out += '?';  // the escape reaches only the first 65536 characters
        }
    }
    return out;
}

void DxfDrawing::group(int code, const QByteArray& value)
{
    entities_ += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
}

void DxfDrawing::group(int code, double value) { group(code, numberText(value)); }

void DxfDrawing::point(int code, QPointF p)
{
    group(code, p.x());
    group(code + 10, p.y());
    group(code + 20, 0.0);
    extend(p);
}

void DxfDrawing::entity(const char* type, const QString& layer, int colour)
{
    group(0, QByteArray(type));
    group(8, EncodedText(layer));
    if (colour != kByLayer)
        group(62, QByteArray::number(colour));
}

void DxfDrawing::extend(QPointF p)
{
    if (empty_) {
        min_ = max_ = p;
        empty_ = false;
        return;
    }
    min_ = QPointF(std::min(min_.x(), p.x()), std::min(min_.y(), p.y()));
    max_ = QPointF(std::max(max_.x(), p.x()), std::max(max_.y(), p.y()));
}

void DxfDrawing::Line(const QString& layer, QPointF a, QPointF b, int colour)
{
    entity("LINE", layer, colour);
    point(10, a);
    point(11, b);
}

void DxfDrawing::Circle(const QString& layer, QPointF centre, double radius, int colour)
{
    entity("CIRCLE", layer, colour);
    point(10, centre);
    group(40, radius);
    extend(centre - QPointF(radius, radius));
    extend(centre + QPointF(radius, radius));
}

void DxfDrawing::Triangle(const QString& layer, QPointF a, QPointF b, QPointF c)
{
    entity("SOLID", layer);
    point(10, a);
    point(11, b);
    point(12, c);
    point(13, c);
}

void DxfDrawing::middleText(const QString& layer, QPointF at, double height, const QString& text, double degrees,
                            int horizontal)
{
    entity("TEXT", layer);
    point(10, at);
    group(40, height);
    group(1, EncodedText(text));
    if (degrees != 0)
        group(50, degrees);
    group(7, "STANDARD");
    if (horizontal != 0)
        group(72, QByteArray::number(horizontal));
    point(11, at);
    group(73, QByteArray("2"));
}

void DxfDrawing::CentredText(const QString& layer, QPointF centre, double height, const QString& text,
                             double degrees)
{
    middleText(layer, centre, height, text, degrees, 1);
}

void DxfDrawing::TextFromLeft(const QString& layer, QPointF left, double height, const QString& text)
{
    middleText(layer, left, height, text, 0, 0);
}

void DxfDrawing::Text(const QString& layer, QPointF start, double height, const QString& text)
{
    entity("TEXT", layer);
    point(10, start);
    group(40, height);
    group(1, EncodedText(text));
    group(7, "STANDARD");
    // The text's far end is not known here; its start bounds the drawing.
}

QByteArray DxfDrawing::Bytes() const
{
    DxfDrawing file;  // the head of the file, in the same line format
    for (const QString& note : notes_)
        file.group(999, EncodedText(note));
    const QPointF low = empty_ ? QPointF() : min_;
    const QPointF high = empty_ ? QPointF(1, 1) : max_;
    const auto variable = [&file](const char* name) { file.group(9, QByteArray(name)); };
    const auto corner = [&file](int code, QPointF p) {
        file.group(code, p.x());
        file.group(code + 10, p.y());
    };

    file.group(0, "SECTION");
    file.group(2, "HEADER");
    variable("$ACADVER");
    file.group(1, "AC1009");
    variable("$DWGCODEPAGE");
    file.group(3, "ANSI_1252");
    variable("$INSBASE");
    file.point(10, QPointF());
    variable("$EXTMIN");
    file.point(10, low);
    variable("$EXTMAX");
    file.point(10, high);
    variable("$LIMMIN");
    corner(10, low);
    variable("$LIMMAX");
    corner(10, high);
    variable("$LUNITS");
    file.group(70, "2");  // decimal
    variable("$LUPREC");
    file.group(70, "3");
    variable("$TEXTSTYLE");
    file.group(7, "STANDARD");
    variable("$CLAYER");
    file.group(8, "0");
    file.group(0, "ENDSEC");

    file.group(0, "SECTION");
    file.group(2, "TABLES");
    // A table of `count` records, each opened by its type and name.
    const auto table = [&file](const char* name, qsizetype count) {
        file.group(0, "TABLE");
        file.group(2, QByteArray(name));
        file.group(70, QByteArray::number(count));
    };
    const auto record = [&file](const char* type, const QByteArray& name) {
        file.group(0, QByteArray(type));
        file.group(2, name);
        file.group(70, "0");
    };
    // The view the file opens on: the whole drawing with a margin.
    table("VPORT", 1);
    record("VPORT", "*ACTIVE");
    corner(10, QPointF(0, 0));
    corner(11, QPointF(1, 1));
    corner(12, (low + high) / 2);
    file.group(40, std::max({(high.y() - low.y()) * 1.1, (high.x() - low.x()) * 1.1 / 1.5, 1.0}));
    file.group(41, 1.5);
    file.group(0, "ENDTAB");

    table("LTYPE", 1);
    record("LTYPE", "CONTINUOUS");
    file.group(3, "Solid line");
    file.group(72, "65");
    file.group(73, "0");
    file.group(40, 0.0);
    file.group(0, "ENDTAB");

    table("LAYER", static_cast<qsizetype>(layers_.size() + 1));
    const auto layer = [&](const QString& name, int colour) {
        record("LAYER", EncodedText(name));
        file.group(62, QByteArray::number(colour));
        file.group(6, "CONTINUOUS");
    };
    layer(QStringLiteral("0"), White);
    for (const Layer& l : layers_)
        layer(l.name, l.colour);
    file.group(0, "ENDTAB");

    table("STYLE", 1);
    record("STYLE", "STANDARD");
    file.group(40, 0.0);
    file.group(41, 1.0);
    file.group(50, 0.0);
    file.group(71, "0");
    file.group(42, 2.5);
    file.group(3, "txt");
    file.group(4, "");
    file.group(0, "ENDTAB");
    file.group(0, "ENDSEC");

    file.group(0, "SECTION");
    file.group(2, "BLOCKS");
    file.group(0, "ENDSEC");

    file.group(0, "SECTION");
    file.group(2, "ENTITIES");
    return file.entities_ + entities_ + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}
