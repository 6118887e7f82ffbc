#include "Soil/SoilPlot.h"

#include "common/RegionalNumbers.h"

#include <QPainter>

SoilPlot::SoilPlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plotTerreno"));
    setMinimumSize(360, 260);
    setAccessibleName(QStringLiteral("Gráfico de resistividad aparente"));
}

void SoilPlot::SetData(SoilPlotData data)
{
    data_ = std::move(data);
    update();
}

void SoilPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawSoilPlot(painter, rect(), data_, RegionalFormat());
}
