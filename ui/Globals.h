#pragma once
// The three windows, reachable for the whole run.

class TfrmPrincipal;
class TfrmMalla;
class TSplashForm;

extern TSplashForm* SplashForm;
extern TfrmPrincipal* frmPrincipal;
extern TfrmMalla* frmMalla;
