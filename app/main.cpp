// vellix: the game's executable. Everything it does lives in vellix_app_lib (VellixApp).
#include "app/vellix_app.h"

int main(int argc, char** argv) {
  return app::VellixApp::Main(argc, argv);
}
