#include "quote/page_file.h"

#include <system_error>

namespace quotarium {

bool openPage(const std::filesystem::path& path, std::ifstream& file) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    file.open(path, std::ios::binary);
    return file.is_open();
}

}  // namespace quotarium
