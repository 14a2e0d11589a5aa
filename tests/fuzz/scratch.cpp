// scratch.cpp -- the fuzz targets' private folder.
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string dir;   // for the whole run; empty until first use

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveScratch()
{
    // FTW_DEPTH hands over a folder after its contents, so remove() finds it empty; FTW_PHYS keeps
    // the walk from following symbolic links.
    if (!dir.empty()) nftw(dir.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

const std::string& ScratchDir()
{
    if (dir.empty()) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sammy-fuzz-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(&pattern[0])) {
            perror("mkdtemp");
            abort();
        }
        dir = pattern;
        atexit(RemoveScratch);
    }
    return dir;
}

std::string WriteScratchFile(const std::string& relative, const uint8_t* data, size_t size)
{
    std::string path = ScratchDir() + "/" + relative;
    // The search starts past the scratch folder's own slash: for "data/opt.txt" the one folder
    // made is "data".
    for (size_t slash = path.find('/', ScratchDir().size() + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);   // already there is fine
    FILE* f = fopen(path.c_str(), "wb");
    // fclose flushes what is still buffered, so a full disk may show up only there.
    if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0) {
        perror(path.c_str());
        abort();
    }
    return path;
}

void CheckNoFileLeftOpen(const char* reader)
{
    static int lowestFree = -1;   // over the run so far
    const int fd = open("/dev/null", O_RDONLY);
    if (fd < 0) {
        perror("/dev/null");
        abort();
    }
    close(fd);
    // open returns the lowest free descriptor: if 3 was free before and a reader kept it, the
    // probe gets 4.
    if (lowestFree >= 0 && fd > lowestFree) {
        fprintf(stderr, "%s left a file open (descriptor %d)\n", reader, lowestFree);
        abort();
    }
    if (lowestFree < 0 || fd < lowestFree) lowestFree = fd;
}
