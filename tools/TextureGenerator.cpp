// Build-time generator of the two 64×64 textures of the colour-texture material: a plain white one
// and the analyser bar's gradient; writes "SolidColor.png" and "RTABarGradient.png" into the folder
// given as the only argument.
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 64;
constexpr int kRampWidth = 32;

// Grey levels of the ramp's columns: 168 rising to 242 at column 15, falling to 185 at column 29,
// then 191 and 207. Straight lines between the named columns.
std::array<int, kRampWidth> RampLevels()
{
    struct sKnot {
        int mColumn;
        int mLevel;
    };
    constexpr sKnot knots[] = {{0, 168}, {15, 242}, {29, 185}, {30, 191}, {31, 207}};
    std::array<int, kRampWidth> levels{};
    for (std::size_t k = 0; k + 1 < std::size(knots); ++k) {
        const sKnot a = knots[k];
        const sKnot b = knots[k + 1];
        for (int c = a.mColumn; c <= b.mColumn; ++c) {
            const double t = double(c - a.mColumn) / double(b.mColumn - a.mColumn);
            levels[c] = static_cast<int>(std::lround(a.mLevel + t * (b.mLevel - a.mLevel)));
        }
    }
    return levels;
}

QImage SolidColor()
{
    QImage image(kSize, kSize, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

QImage RTABarGradient()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const std::array<int, kRampWidth> levels = RampLevels();
    for (int y = 0; y < kRampWidth; ++y) {
        for (int x = 0; x < kRampWidth; ++x)
            image.setPixel(x, y, qRgba(levels[x], levels[x], levels[x], 255));
    }
    return image;
}

bool Write(const QDir& folder, const char* name, const QImage& image)
{
    QSaveFile out(folder.filePath(QString::fromLatin1(name)));
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out.fileName()), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok = Write(folder, "SolidColor.png", SolidColor()) && Write(folder, "RTABarGradient.png", RTABarGradient());
    return ok ? 0 : 1;
}
