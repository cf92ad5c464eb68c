#include "updater/service.h"

int main(int argc, char **argv)
{
    return zt::runUpdaterService(argc, argv);
}
