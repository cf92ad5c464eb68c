#include "runupdate/runupdate.h"

int main(int argc, char **argv)
{
    return zt::runUpdateHelper(argc, argv);
}
