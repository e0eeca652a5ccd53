/*
 * Finds the folder of the running executable by reading the /proc/self/exe link, and from that
 * folder the data folder, which is share/quotarium under the parent prefix when that folder exists
 * and the executable's own folder otherwise.
 */
#include "posix/program_folder.h"

#include <filesystem>
#include <system_error>

namespace quotarium {

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string dataFolderOf(const std::string& programFolder) {
    if (programFolder.empty()) {
        return {};
    }
    const std::filesystem::path installed =
        std::filesystem::path(programFolder).parent_path() / "share" / "quotarium";
    std::error_code error;
    // For /opt/q/bin this tests /opt/q/share/quotarium. A failed check counts as absent, so the
    // program folder is returned.
    return std::filesystem::is_directory(installed, error) ? installed.string() : programFolder;
}

std::string programDataFolder() {
    return dataFolderOf(programFolder());
}

}  // namespace quotarium
