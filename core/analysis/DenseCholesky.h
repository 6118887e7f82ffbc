#pragma once
// The analysis's symmetric positive definite system solved by a tuned
// LAPACK (OpenBLAS: its own threads, and the processor's vector units
// chosen at run time), in place so that memory holds one matrix.

namespace core {

// `a` is n × n column-major; its upper triangle is replaced by the
// Cholesky factor, its lower one neither read nor written. `b` (n × columns) is
// replaced by the solution. False, with `b` untouched, when `a` is not
// positive definite as rounded.
// `threads` OpenBLAS may use for a large system (0: its own count).
bool TunedCholeskySolve(double* a, int n, double* b, int columns, int threads = 0);

}  // namespace core
