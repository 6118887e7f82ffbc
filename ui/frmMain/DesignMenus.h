#pragma once
// The design window's menu bar: Archivo (Nuevo, Abrir, Abrir reciente,
// Guardar, Guardar como, Exportar plano DXF, Salir), Malla (the grid's own
// layout), Terreno, Análisis and Ayuda. Each action's shortcut works wherever the focus is in the window;
// the commands are the window's.

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct DesignMenuCommands {
    std::function<void()> nuevo, abrir, guardar, guardarComo, exportarDxf, salir, trazado, importarTrazado,
        mallaRectangular, modeloTerreno, verificacion, analisisNumerico, listaMateriales, optimizar, acercaDe;
    // Fills "Abrir reciente" as "Archivo" opens.
    std::function<void(QMenu* recent)> fillRecent;
};

class DesignMenus {
public:
    QMenuBar* menuBar = nullptr;
    QMenu* mnuArchivo = nullptr;
    QMenu* mnuRecientes = nullptr;
    QMenu* mnuMalla = nullptr;
    QMenu* mnuTerreno = nullptr;
    QMenu* mnuAnalisis = nullptr;
    QMenu* mnuAyuda = nullptr;
    QAction* actNuevo = nullptr;
    QAction* actAbrir = nullptr;
    QAction* actGuardar = nullptr;
    QAction* actGuardarComo = nullptr;
    QAction* actExportarDxf = nullptr;
    QAction* actSalir = nullptr;
    QAction* actTrazado = nullptr;
    QAction* actImportarTrazado = nullptr;
    QAction* actMallaRectangular = nullptr;
    QAction* actModeloTerreno = nullptr;
    QAction* actVerificacion = nullptr;
    QAction* actAnalisisNumerico = nullptr;
    QAction* actListaMateriales = nullptr;
    QAction* actOptimizar = nullptr;
    QAction* actAcercaDe = nullptr;

protected:
    void CreateMenus(QWidget* window, const DesignMenuCommands& commands);
    int MenuBarHeight() const;
};
