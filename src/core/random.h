#pragma once
// The program's pseudo-random numbers.

namespace cantivo {

// Seeds the generator from the clock.
void Randomize();
// A number from 0 up to but not including 1.
double Rnd();

} // namespace cantivo
