// Entry point of Тавиро.
int main() { return 0; }
