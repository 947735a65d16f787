// Stands for the tables of sizes until the examples' test writes them.
int main() {}
