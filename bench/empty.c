/* The baseline of a launch: a program that links nothing, statically built. */
int main(void) { return 0; }
