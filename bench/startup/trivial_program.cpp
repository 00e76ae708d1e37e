// The floor of a program's start: a C++ program that prints a line and ends.
#include <iostream>

int main() {
  std::cout << "started\n";
  return 0;
}
