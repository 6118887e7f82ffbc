#pragma once
// The soil model dialog's plot: the readings and the fitted curve.

#include "SoilPlotDrawing.h"

#include <QWidget>

class SoilPlot : public QWidget {
    Q_OBJECT

public:
    explicit SoilPlot(QWidget* parent = nullptr);
    void SetData(SoilPlotData data);
    const SoilPlotData& Data() const { return data_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SoilPlotData data_;
};
