#pragma once

namespace korv {

// The count of the application's confirmation boxes and sheets open at this moment. The
// frame will not close and the document will not write the registry while it is not zero.
class ModalBoxes {
public:
    static int open();
    static bool any() { return open() != 0; }

    // Counts one box for its lifetime.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
};

} // namespace korv
