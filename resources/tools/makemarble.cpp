// Makes the window's light grey marble texture: fractal value noise bent into
// veins. A fixed seed keeps the picture the same from build to build. It is
// written as a raw PGM, which loads at start-up without any decompression.
#include <QCoreApplication>
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 520;
constexpr int Height = 720;

class ValueNoise
{
public:
    explicit ValueNoise(std::uint32_t seed)
    {
        for (float &value : m_lattice) {
            seed = seed * 1664525u + 1013904223u; // a plain LCG is enough for a texture
            value = float(seed >> 8) / float(1u << 24);
        }
    }

    float at(float x, float y) const
    {
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const float fx = smooth(x - float(x0));
        const float fy = smooth(y - float(y0));
        const float top = mix(lattice(x0, y0), lattice(x0 + 1, y0), fx);
        const float bottom = mix(lattice(x0, y0 + 1), lattice(x0 + 1, y0 + 1), fx);
        return mix(top, bottom, fy);
    }

    float fractal(float x, float y) const
    {
        float sum = 0, amplitude = 0.5f;
        for (int octave = 0; octave < 5; ++octave) {
            sum += amplitude * at(x, y);
            x *= 2.03f;
            y *= 2.03f;
            amplitude *= 0.5f;
        }
        return sum;
    }

private:
    static constexpr int Size = 256;
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    static float mix(float a, float b, float t) { return a + (b - a) * t; }
    float lattice(int x, int y) const { return m_lattice[std::size_t((x & (Size - 1)) + (y & (Size - 1)) * Size)]; }

    std::vector<float> m_lattice = std::vector<float>(Size * Size);
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makemarble OUTPUT.pgm\n");
        return 2;
    }

    const ValueNoise noise(20261222u);
    QImage image(Width, Height, QImage::Format_Grayscale8);
    for (int y = 0; y < Height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            const float turbulence = noise.fractal(x / 140.0f, y / 140.0f);
            const float grain = noise.fractal(x / 6.0f + 40, y / 6.0f + 40);
            const float vein = std::fabs(std::sin(x * 0.011f + y * 0.017f + turbulence * 6.0f));
            const float darkness = std::pow(1.0f - vein, 3.0f) * 30 + (1 - grain) * 12;
            line[x] = uchar(std::lround(236 - darkness));
        }
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "PGM") ? 0 : 1;
}
