#pragma once
// Reading the kernel's per-process text files (/proc/<pid>/status and alike), shared by the benches that
// measure a process's threads and memory.

#include <fstream>
#include <string>

// The number after the word key in a whitespace-separated file such as /proc/<pid>/status ("VmRSS:"),
// or 0 when the file or the key is not there.
inline long ReadNumberAfter(const std::string& path, const char* key)
{
    std::ifstream in(path);
    std::string word;
    while (in >> word) {
        if (word == key) {
            long value = 0;
            in >> value;
            return value;
        }
    }
    return 0;
}
