#include "DenseCholesky.h"

#include <cstddef>

// LAPACK's Fortran entry points, as OpenBLAS exports them; the last
// argument is the hidden length of the character argument.
extern "C" {
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uploLength);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, double* b,
             const int* ldb, int* info, std::size_t uploLength);
}

namespace core {

bool TunedCholeskySolve(double* a, int n, double* b, int columns)
{
    if (n <= 0)
        return true;
    const char lower = 'L';
    int info = 0;
    dpotrf_(&lower, &n, a, &n, &info, 1);
    if (info != 0)
        return false;
    dpotrs_(&lower, &n, &columns, a, &n, b, &n, &info, 1);
    return info == 0;
}

}  // namespace core
