#pragma once

#include <string>

// The action that opened one of the menu's popups: the popup's answer goes back to it. Each answer it does
// not care about does nothing.
class IMenuQuestion
{
public:
    virtual ~IMenuQuestion() = default;

    // The text-input popup's "Ok", with the entered text.
    virtual void OnTextInput(const std::string& /*text*/) {}
    // The confirmation popup's "Ok" and "Cancel".
    virtual void OnConfirmed() {}
    virtual void OnConfirmCancelled() {}
    // The overwrite question's "Overwrite".
    virtual void OnOverwrite() {}
    // The progress popup's "Cancel" of a join that has run long enough to be abandoned.
    virtual void OnJoinAbandoned() {}
};
