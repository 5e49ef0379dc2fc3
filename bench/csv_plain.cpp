// The floor for the CSV's speed: a plain C++ program, without Qt, that computes the
// rows of a level tank with flat ends and writes the bytes that `LC_ALL=C vorla
// --table --length L --radius R --ends flat --step S --csv FILE` writes, with
// std::to_chars into one buffer and one write. bench/csv.sh compares the two.
// usage: bench_csv_plain L R STEP FILE
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double Pi = 3.141592653589793;

// The area of a circle's segment below a surface that lies c below its centre.
double segmentArea(double r, double c)
{
    if (c >= r)
        return 0;
    if (c <= -r)
        return Pi * r * r;
    const double half = std::sqrt(std::max(0.0, r - c) * std::max(0.0, r + c));
    return r * r * std::atan2(half, c) - c * half;
}

// The fewest decimals that write the amount exactly, up to four, as the table's heights.
int decimalsOf(double amount)
{
    for (int decimals = 0; decimals < 4; ++decimals) {
        const double scaled = amount * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 4;
}

char *fixed(char *out, double value, int decimals)
{
    char *end = std::to_chars(out, out + 400, value, std::chars_format::fixed, decimals).ptr;
    // No "-0.0".
    if (*out == '-' && std::all_of(out + 1, end, [](char c) { return c == '0' || c == '.'; })) {
        std::copy(out + 1, end, out);
        --end;
    }
    return end;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_csv_plain L R STEP FILE\n");
        return 2;
    }
    const double L = std::atof(argv[1]), R = std::atof(argv[2]), step = std::atof(argv[3]);
    const double diameter = 2 * R;
    const double steps = diameter / step;
    const double whole = std::floor(steps * (1 + 1e-12));
    const long rows = long(whole) + 1 + (whole < steps * (1 - 1e-12) ? 1 : 0);
    const double capacity = Pi * R * R * L / 1000;
    const int heightDecimals = std::max(decimalsOf(step), decimalsOf(diameter));

    // Room for the widest row of this tank's, uninitialised: a row is at most the
    // four cells of 2R and the capacity, each with its decimals.
    const size_t widest = 4 * (std::to_string(long(capacity)).size() + 8) + 8;
    const std::unique_ptr<char[]> csv(new char[size_t(rows) * widest + 128]);
    const std::string header = "Tinggi (cm),Volume (L),% penuh,Ruang kosong (L)\r\n";
    char *out = std::copy(header.begin(), header.end(), csv.get());
    for (long i = 0; i < rows; ++i) {
        const double h = i + 1 == rows ? diameter : double(i) * step;
        const double volume = std::clamp(std::min(capacity, L * segmentArea(R, R - h) / 1000), 0.0, capacity);
        out = fixed(out, h, heightDecimals);
        *out++ = ',';
        out = fixed(out, volume, 1);
        *out++ = ',';
        out = fixed(out, volume / capacity * 100, 2);
        *out++ = ',';
        out = fixed(out, capacity - volume, 1);
        *out++ = '\r';
        *out++ = '\n';
    }
    std::FILE *file = std::fopen(argv[4], "wb");
    if (!file)
        return 1;
    const size_t size = size_t(out - csv.get());
    const bool written = std::fwrite(csv.get(), 1, size, file) == size;
    return std::fclose(file) == 0 && written ? 0 : 1;
}
