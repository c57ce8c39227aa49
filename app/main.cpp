#include "app/KelvarMain.h"
#include "toolkit/Application.h"

int main(int argc, char* argv[]) {
    kelvar::TApplication application(argc, argv);
    application.SetTitle("Kelvar");
    // The window is destroyed, and so saves the timer set, before the application object goes.
    const kelvar::TFormPtr<kelvar::TAjastinForm> window = kelvar::CreateTimerWindow();
    window->show();
    return application.Run();
}
