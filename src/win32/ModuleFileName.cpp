#include "ModuleFileName.h"

namespace tavik {

bool moduleFileName(HMODULE module, std::wstring& out) {
    out.assign(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, out.data(), static_cast<DWORD>(out.size()));
        if (n == 0) {
            return false;
        }
        // A name that fills the buffer may have been cut.
        if (n < out.size()) {
            out.resize(n);
            return true;
        }
        out.resize(out.size() * 2);
    }
}

} // namespace tavik
