// An empty program: linked as the application or as the bare window is, it times loading and
// relocating their libraries alone, the part of a start that comes before any code of ours runs.
int main() { return 0; }
