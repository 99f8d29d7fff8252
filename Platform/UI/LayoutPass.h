#pragma once
// The layout pass: gives every widget below `root` the position and size its layout set
// as fractions of its parent's content size. Parents are sized before their children,
// so fractions nest.
namespace platform {

class Node;

class LayoutPass {
public:
    static void run(Node* root);
};

} // namespace platform
