// Linked with the whole window-free library against the toolkit's base
// libraries only: a window symbol used anywhere in the core fails this link.
int main()
{
    return 0;
}
