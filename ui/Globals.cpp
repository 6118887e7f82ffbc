#include "Globals.h"

TSplashForm* SplashForm = nullptr;
TfrmPrincipal* frmPrincipal = nullptr;
TfrmMalla* frmMalla = nullptr;
