#include "app/startup.h"

#include "buildlabel.h"

// The updater service starts only a zt3 whose file carries this text (and the
// updater token, which the start modes compare with).
extern "C" {
__attribute__((used)) const char ztUpdaterMarker[] = ZT_UPDATER_MARKER;
}

int main(int argc, char **argv)
{
    // Read through a volatile pointer, so that neither compiler nor linker
    // drops the marker as unused.
    const char *const volatile marker = ztUpdaterMarker;
    (void)marker;
    return zt::runMain(argc, argv);
}
