#include "frmMain/DesignMenus.h"

#include "common/ErrorReporter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

void DesignMenus::CreateMenus(QWidget* window, const DesignMenuCommands& commands)
{
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    const auto action = [window](QMenu* menu, QAction*& made, const char* name, const QString& text,
                                 const QKeySequence& keys, const std::function<void()>& command) {
        made = menu->addAction(text);
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcut(keys);
        window->addAction(made);  // the shortcut works wherever the focus is in the window
        QObject::connect(made, &QAction::triggered, window, [command] { RunGuarded([&] { command(); }); });
    };
    mnuArchivo = menuBar->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    action(mnuArchivo, actNuevo, "actNuevo", QStringLiteral("Nuevo"), QKeySequence(QStringLiteral("Ctrl+N")),
           commands.nuevo);
    action(mnuArchivo, actAbrir, "actAbrir", QStringLiteral("Abrir…"), QKeySequence(QStringLiteral("Ctrl+O")),
           commands.abrir);
    mnuRecientes = mnuArchivo->addMenu(QStringLiteral("Abrir reciente"));
    mnuRecientes->setObjectName(QStringLiteral("mnuRecientes"));
    // Refreshed as "Archivo" opens: an empty, disabled submenu never opens.
    QObject::connect(mnuArchivo, &QMenu::aboutToShow, window,
                     [recent = mnuRecientes, fill = commands.fillRecent] { fill(recent); });
    mnuArchivo->addSeparator();
    action(mnuArchivo, actGuardar, "actGuardar", QStringLiteral("Guardar"), QKeySequence(QStringLiteral("Ctrl+S")),
           commands.guardar);
    action(mnuArchivo, actGuardarComo, "actGuardarComo", QStringLiteral("Guardar como…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+S")), commands.guardarComo);
    mnuArchivo->addSeparator();
    action(mnuArchivo, actExportarDxf, "actExportarDxf", QStringLiteral("Exportar plano DXF…"), QKeySequence(),
           commands.exportarDxf);
    mnuArchivo->addSeparator();
    action(mnuArchivo, actSalir, "actSalir", QStringLiteral("Salir"), QKeySequence(QStringLiteral("Ctrl+Q")),
           commands.salir);
    mnuMalla = menuBar->addMenu(QStringLiteral("&Malla"));
    mnuMalla->setObjectName(QStringLiteral("mnuMalla"));
    action(mnuMalla, actTrazado, "actTrazado", QStringLiteral("&Trazado…"), QKeySequence(QStringLiteral("Ctrl+L")),
           commands.trazado);
    action(mnuMalla, actImportarTrazado, "actImportarTrazado", QStringLiteral("&Importar trazado…"),
           QKeySequence(QStringLiteral("Ctrl+I")), commands.importarTrazado);
    mnuMalla->addSeparator();
    action(mnuMalla, actMallaRectangular, "actMallaRectangular", QStringLiteral("&Volver a la malla rectangular"),
           QKeySequence(), commands.mallaRectangular);
    mnuTerreno = menuBar->addMenu(QStringLiteral("&Terreno"));
    mnuTerreno->setObjectName(QStringLiteral("mnuTerreno"));
    action(mnuTerreno, actModeloTerreno, "actModeloTerreno", QStringLiteral("Modelo desde mediciones…"),
           QKeySequence(QStringLiteral("Ctrl+M")), commands.modeloTerreno);
    mnuAnalisis = menuBar->addMenu(QStringLiteral("A&nálisis"));
    mnuAnalisis->setObjectName(QStringLiteral("mnuAnalisis"));
    action(mnuAnalisis, actVerificacion, "actVerificacion", QStringLiteral("Verificación de seguridad…"),
           QKeySequence(QStringLiteral("Ctrl+T")), commands.verificacion);
    action(mnuAnalisis, actAnalisisNumerico, "actAnalisisNumerico", QStringLiteral("Análisis numérico…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+T")), commands.analisisNumerico);
    mnuAnalisis->addSeparator();
    action(mnuAnalisis, actListaMateriales, "actListaMateriales", QStringLiteral("Lista de materiales…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+M")), commands.listaMateriales);
    action(mnuAnalisis, actOptimizar, "actOptimizar", QStringLiteral("Optimizar diseño…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+O")), commands.optimizar);
    mnuAyuda = menuBar->addMenu(QStringLiteral("A&yuda"));
    mnuAyuda->setObjectName(QStringLiteral("mnuAyuda"));
    action(mnuAyuda, actAcercaDe, "actAcercaDe", QStringLiteral("Acerca de Zendrilo"), QKeySequence(),
           commands.acercaDe);
    // The recent files are read from the settings when "Archivo" first opens.
    mnuRecientes->setEnabled(false);
}

int DesignMenus::MenuBarHeight() const { return menuBar->sizeHint().height(); }
