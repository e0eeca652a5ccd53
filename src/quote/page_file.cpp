/*
 * Opens a saved quote page in binary mode, but only after checking that the path is a regular
 * file.
 */
#include "quote/page_file.h"

#include "persistence/file_io.h"

namespace quotarium {

bool openPage(const std::filesystem::path& path, std::ifstream& file) {
    if (!isRegularFile(path.string())) {
        return false;
    }
    file.open(path, std::ios::binary);
    return file.is_open();
}

}  // namespace quotarium
