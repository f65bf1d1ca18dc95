#pragma once

#include <memory>
#include <mutex>
#include <string>

// A library that is loaded only when it is needed. Never closed.
class LoadableLibrary {
  public:
    // One of the program's own: from the program's folder first, where the build puts it, then
    // by name. The handle, or nullptr with why it could not be loaded.
    static void* open(const std::string& fileName, std::string& why);
    // One of the system's, by its name alone.
    static void* openSystem(const std::string& fileName, std::string& why);
    // The address of a symbol of a loaded library, or nullptr with why.
    static void* symbol(void* library, const char* name, const std::string& fileName,
                        std::string& why);
    // The same into a function pointer; false with why when it is missing.
    template <class Function>
    static bool resolve(void* library, const char* name, const std::string& fileName,
                        Function& slot, std::string& why) {
        slot = reinterpret_cast<Function>(symbol(library, name, fileName, why));
        return slot != nullptr;
    }
};

// A table of a library's functions, filled by Table::load(why) on the first use from any thread
// and kept for the life of the process; nullptr (with why) when it could not be.
template <class Table>
class LoadedOnce {
  public:
    const Table* get(std::string* why = nullptr) {
        std::call_once(once_, [this] {
            auto table = std::make_unique<Table>();
            if (table->load(failure_)) table_ = table.release();
        });
        if (!table_ && why) *why = failure_;
        return table_;
    }

  private:
    std::once_flag once_;
    const Table* table_ = nullptr;
    std::string failure_;
};
