/*
 * Passes the answers of native screens on to the callbacks set for them. The event methods share
 * one helper that skips an unset callback, so an event without a listener has no effect. A
 * callback stays set after it is called and answers repeated events until it is replaced.
 */
#include "framework/Native/NativeInterfaceManager.h"

namespace Vantrel::Native {
namespace {

template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args&&... args)
{
    // Calling an empty std::function would throw std::bad_function_call. The callback runs in
    // place, not from a copy, so it must not replace its own slot while running.
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace

void NativeInterfaceManager::alertButtonClicked(const std::string& positiveButton) const
{
    CallIfSet(onAlertButtonClicked, positiveButton);
}

void NativeInterfaceManager::alertButtonCanceled() const
{
    CallIfSet(onAlertButtonCanceled);
}

void NativeInterfaceManager::showShareClosed(bool isCanceled) const
{
    CallIfSet(onShareClosed, isCanceled);
}

void NativeInterfaceManager::takePhotoSucceeded(const std::string& filePath) const
{
    CallIfSet(onTakePhotoSucceeded, filePath);
}

void NativeInterfaceManager::takePhotoCanceled() const
{
    CallIfSet(onTakePhotoCanceled);
}

void NativeInterfaceManager::selectAlbumSucceeded(const std::string& filePath) const
{
    CallIfSet(onSelectAlbumSucceeded, filePath);
}

void NativeInterfaceManager::selectAlbumCanceled() const
{
    CallIfSet(onSelectAlbumCanceled);
}

void NativeInterfaceManager::OnPermissionGranted(int granted) const
{
    CallIfSet(onPermissionGranted, granted);
}

} // namespace Vantrel::Native
