/* The least a process costs here: an empty C program, linked statically. */
int main(void) { return 0; }
