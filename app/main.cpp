// The program's entry. Its start modes and the main window are not built yet,
// so the program ends at once.
int main(int, char **)
{
    return 0;
}
