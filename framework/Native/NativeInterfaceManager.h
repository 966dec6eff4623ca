// Holds the callbacks that the Android side would answer native screens with (alert
// buttons, share sheet, photo and album picks, permissions); each method invokes its
// callback when one is set. Nothing in this app creates it: the Android side has no such
// screens. Main thread.
#pragma once

#include <functional>
#include <string>

namespace Vantrel::Native {

class NativeInterfaceManager {
public:
    std::function<void(const std::string&)> onAlertButtonClicked;
    std::function<void()> onAlertButtonCanceled;
    std::function<void(bool)> onShareClosed;
    std::function<void(const std::string&)> onTakePhotoSucceeded;
    std::function<void()> onTakePhotoCanceled;
    std::function<void(const std::string&)> onSelectAlbumSucceeded;
    std::function<void()> onSelectAlbumCanceled;
    std::function<void(int)> onPermissionGranted;

    void alertButtonClicked(const std::string& positiveButton) const;
    void alertButtonCanceled() const;
    void showShareClosed(bool isCanceled) const;
    void takePhotoSucceeded(const std::string& filePath) const;
    void takePhotoCanceled() const;
    void selectAlbumSucceeded(const std::string& filePath) const;
    void selectAlbumCanceled() const;
    void OnPermissionGranted(int granted) const;
};

} // namespace Vantrel::Native
