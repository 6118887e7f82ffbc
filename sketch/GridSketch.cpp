#include "GridSketch.h"

#include "CheckedMath.h"
#include "Fonts.h"
#include "NumberText.h"
#include "SketchSurface.h"
#include "SketchColours.h"

namespace {

using core::Ext;
using core::Trunc;

const QString kArial = QString::fromLatin1(kSketchFace);

// 32-bit integer arithmetic that wraps instead of overflowing.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

QString label(std::int64_t k)
{
    return QString::fromStdString(core::FormatInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(2 * k))));
}

// Parallel conductor lines, `count` of them `step` pixels apart. Lines
// beyond the first that would lie on it, or outside the picture for good,
// are not drawn: they could not change a pixel.
template <typename DrawLine>
void drawParallelLines(std::int32_t count, std::int32_t step, std::int64_t limit, int pen, DrawLine drawLine)
{
    for (std::int64_t j = 0; j < count; ++j) {
        const std::int64_t offset = 20 + j * step;
        drawLine(offset);
        if (step == 0 || (step > 0 && offset > limit + pen) || (step < 0 && offset < -pen))
            break;
    }
}

}  // namespace

void TextoRotado(int x, int y, int angle, int size, const QString& face, const QString& text, SketchSurface& canvas)
{
    if (text.isEmpty())
        return;
    canvas.Text(x, y, angle, size, face, text);
}

void DrawGridSketch(SketchSurface& canvas, const core::GridGeometry& in, std::int32_t& NMarcas)
{
    const int W = canvas.Width();
    const int H = canvas.Height();

    canvas.SetFillColour(SketchColours::Background);
    canvas.Rectangle(0, 0, W, H);
    canvas.SetPenColour(SketchColours::AxisTitles);
    TextoRotado(W - 50, H - 20, 0, 16, kArial, QStringLiteral("Ancho"), canvas);
    TextoRotado(W - 20, H - 40, 90, 16, kArial, QStringLiteral("Largo"), canvas);
    canvas.SetPenColour(SketchColours::Rulers);

    NMarcas = wrapAdd(in.largo > in.ancho ? Trunc(Ext(in.largo) / 2) : Trunc(Ext(in.ancho) / 2), 1);
    const std::int32_t PasoX = Trunc(Ext(W - 40) / NMarcas);

    // A ruler whose step is 0 would pile every tick and number onto the zero
    // tick; it shows only that one.
    canvas.MoveTo(20, 0);
    const std::int64_t lastTickX = PasoX == 0 ? std::min<std::int64_t>(NMarcas, 0) : NMarcas;
    for (std::int64_t k = 0; k <= lastTickX; ++k) {
        const std::int64_t x = 20 + k * PasoX;
        canvas.LineTo(x, 20);
        TextoRotado(static_cast<int>(x), 8, 0, 10, kArial, label(k), canvas);
        canvas.MoveTo(x + PasoX, 0);
    }

    const std::int32_t PasoY = Trunc(Ext(H - 40) / NMarcas);
    canvas.MoveTo(0, 20);
    const std::int64_t lastTickY = PasoY == 0 ? std::min<std::int64_t>(NMarcas, 0) : NMarcas;
    for (std::int64_t k = 0; k <= lastTickY; ++k) {
        const std::int64_t y = 20 + k * PasoY;
        canvas.LineTo(20, y);
        TextoRotado(8, static_cast<int>(y), 90, 10, kArial, label(k), canvas);
        canvas.MoveTo(0, y + PasoY);
    }

    canvas.SetPenColour(SketchColours::Conductors);
    canvas.SetPenWidth(2);
    canvas.MoveTo(20, 20);
    const std::int32_t YFin = Trunc(Ext(PasoY) * in.largo / 2 + 20);
    const std::int32_t SepX = Trunc(Ext(PasoX) * in.ancho / 2 / Ext(wrapAdd(in.nConductorLargo, -1)));
    drawParallelLines(in.nConductorLargo, SepX, W, canvas.PenWidth(), [&](std::int64_t x) {
        canvas.LineTo(x, YFin);
        canvas.MoveTo(x + SepX, 20);
    });

    canvas.MoveTo(20, 20);
    const std::int32_t XFin = Trunc(Ext(PasoX) * in.ancho / 2 + 20);
    const std::int32_t SepY = Trunc(Ext(PasoY) * in.largo / 2 / Ext(wrapAdd(in.nConductorAncho, -1)));
    drawParallelLines(in.nConductorAncho, SepY, H, canvas.PenWidth(), [&](std::int64_t y) {
        canvas.LineTo(XFin, y);
        canvas.MoveTo(20, y + SepY);
    });

    canvas.SetPenColour(SketchColours::Rulers);
    canvas.SetPenWidth(1);
    canvas.MoveTo(0, 0);
}
