/*
 * Hands the arguments to runLauncher, whose -1 becomes exit status 255.
 */
#include "launcher/launcher.h"

int main(int argc, char **argv)
{
    return zt::runLauncher(argc, argv);
}
