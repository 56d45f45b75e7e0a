// Writes a generated firmware image of the given size: firmware_image_generator FILE SIZE.
#include "FirmwareImagePattern.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Fills one 64 KiB buffer at a time from the shared byte pattern and writes it out, so memory use
// does not grow with SIZE. Exits 2 on a wrong argument count, 1 when the file cannot be opened,
// written or closed.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SIZE\n", argv[0]);
        return 2;
    }
    const unsigned long long size = std::strtoull(argv[2], nullptr, 10);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<unsigned char> chunk(1 << 16);
    for (unsigned long long offset = 0; offset < size; offset += chunk.size()) {
        // The last chunk may be short: size 70000 writes 65536 bytes, then 4464.
        const std::size_t count = static_cast<std::size_t>(std::min<unsigned long long>(chunk.size(), size - offset));
        // The pattern takes the offset in the whole file, so the chunk size does not affect the
        // content.
        for (std::size_t i = 0; i < count; ++i)
            chunk[i] = FirmwareImageByte(offset + i);
        if (std::fwrite(chunk.data(), 1, count, file) != count) {
            std::perror(argv[1]);
            std::fclose(file);
            return 1;
        }
    }
    // Closing flushes buffered bytes, so a late write error can first show here.
    return std::fclose(file) == 0 ? 0 : 1;
}
