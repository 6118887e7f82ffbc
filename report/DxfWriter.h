#pragma once
// An ASCII DXF drawing of release 12 (AC1009), the version every CAD
// program and free viewer still opens: named layers with their colours,
// lines, circles, filled triangles and single-line texts, in drawing units.
// Numbers are written with a period whatever the regional settings; texts
// in Windows-1252 (the release's "ANSI_1252" code page), any character
// outside it as the \U+XXXX escape CAD programs read.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <string>
#include <vector>

class DxfDrawing {
public:
    // Colour numbers of CAD's standard palette.
    enum Colour { Red = 1, Yellow = 2, Green = 3, Cyan = 4, Blue = 5, Magenta = 6, White = 7 };

    void AddLayer(const QString& name, Colour colour);
    // A comment at the top of the file, for whoever reads it as text.
    void AddNote(const QString& text);

    // Entities take their layer's colour unless given one of their own.
    static constexpr int kByLayer = 256;
    void Line(const QString& layer, QPointF a, QPointF b, int colour = kByLayer);
    void Circle(const QString& layer, QPointF centre, double radius, int colour = kByLayer);
    void Triangle(const QString& layer, QPointF a, QPointF b, QPointF c);  // filled
    // A text of `height` centred on `centre`, turned `degrees` anticlockwise.
    void CentredText(const QString& layer, QPointF centre, double height, const QString& text, double degrees = 0);
    // A text of `height` that starts at `left`, centred on it across its line.
    void TextFromLeft(const QString& layer, QPointF left, double height, const QString& text);
    // A text of `height` whose baseline starts at `start`.
    void Text(const QString& layer, QPointF start, double height, const QString& text);

    // The whole file.
    QByteArray Bytes() const;

    // A text as the file carries it: Windows-1252 with escapes, and no
    // control character that would break the file's lines.
    static QByteArray EncodedText(const QString& text);

private:
    struct Layer {
        QString name;
        Colour colour;
    };
    void group(int code, const QByteArray& value);
    void group(int code, double value);
    void point(int code, QPointF p);
    void entity(const char* type, const QString& layer, int colour = kByLayer);
    // Horizontal alignment: 0 from the left, 1 centred; always on the middle.
    void middleText(const QString& layer, QPointF at, double height, const QString& text, double degrees,
                    int horizontal);
    void extend(QPointF p);

    std::vector<Layer> layers_;
    std::vector<QString> notes_;
    QByteArray entities_;
    bool empty_ = true;
    QPointF min_, max_;
};
