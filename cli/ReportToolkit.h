#pragma once
// What zendrilo-calc --informe needs of the toolkit: its fonts and
// painting, without a display, and quiet about its environment.

#include <QGuiApplication>

#include <memory>

namespace calc {

std::unique_ptr<QGuiApplication> StartReportToolkit(int& argc, char** argv);

}  // namespace calc
