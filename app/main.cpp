#include <cstdio>

int main() {
  std::puts("Furrow has no scenes to play yet.");
  return 0;
}
