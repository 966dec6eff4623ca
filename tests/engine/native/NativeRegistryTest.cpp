/*
 * Checks the by-name bridge: a NativeClass is registered under its full name, found again through
 * static NativeRegistry calls, and its methods are called by string name with a list of variant
 * values. NativeObject's static helpers turn those variants back into plain types, with a fallback
 * when the kind does not fit. DesktopNative::Install supplies desktop classes under the names
 * callers look up, and a test can put its own class in their place. The last test covers
 * NativeThread, which runs posted jobs on another thread.
 */
#include "engine/native/DesktopNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/NativeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

TEST(NativeRegistry, FindsRegisteredClassesByFullNameOnly)
{
    auto fake = NativeClass::Create("com.example.Fake");
    NativeRegistry::Register(fake);
    EXPECT_EQ(NativeRegistry::Find("com.example.Fake"), fake);
    // The match is exact: neither the last part of the name nor a different letter case finds the
    // class.
    EXPECT_EQ(NativeRegistry::Find("Fake"), nullptr);
    EXPECT_EQ(NativeRegistry::Find("com.example.fake"), nullptr);
    NativeRegistry::Unregister("com.example.Fake");
    EXPECT_EQ(NativeRegistry::Find("com.example.Fake"), nullptr);
}

TEST(NativeRegistry, AFakeRegisteredLaterReplacesTheStandIn)
{
    DesktopNative::Install();
    const char* toastClass = "com.nettaro.sablecrest.bridge.toast.ToastEmberBridge";
    // A class must already hold the name here, otherwise the test would show a first registration
    // and not a replacement.
    ASSERT_NE(NativeRegistry::Find(toastClass), nullptr);
    auto fake = NativeClass::Create(toastClass);
    std::string shown;
    fake->DefineMethod("showToast", [&](const NativeArgs& args) {
        shown = NativeObject::AsString(NativeObject::Arg(args, 0));
        return NativeValue{};
    });
    // Registering under a name already in use replaces the entry, so the next Find returns the
    // fake and its lambda fills shown with "hi".
    NativeRegistry::Register(fake);
    NativeRegistry::Find(toastClass)->Call("showToast", { std::string("hi") });
    EXPECT_EQ(shown, "hi");
}

TEST(NativeRegistry, DesktopInstallProvidesEveryBridgeClass)
{
    DesktopNative::Install();
    for (const char* name : { "com.nettaro.sablecrest.bridge.log.LogEmberBridge",
             "com.nettaro.sablecrest.bridge.toast.ToastEmberBridge",
             "com.nettaro.sablecrest.bridge.server.ServerEmberBridge",
             "com.nettaro.sablecrest.bridge.network.NetworkBridge", "java.util.Locale" })
        EXPECT_NE(NativeRegistry::Find(name), nullptr) << name;
    EXPECT_NE(NativeRegistry::CurrentActivity(), nullptr);
}

TEST(NativeObject, CallsMethodsAndReadsFieldsByName)
{
    NativeObject object("com.example.Thing");
    object.DefineMethod("add", [](const NativeArgs& args) -> NativeValue {
        return NativeObject::AsInt(NativeObject::Arg(args, 0)) + NativeObject::AsInt(NativeObject::Arg(args, 1));
    });
    object.SetField("name", std::string("thing"));
    EXPECT_EQ(NativeObject::AsInt(object.Call("add", { 2, 3 })), 5);
    EXPECT_EQ(NativeObject::AsString(object.GetField("name")), "thing");
    // Missing pieces answer nothing instead of failing the caller.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(object.Call("missing")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(object.GetField("missing")));
    // The absent second argument reads as 0, so the sum is 2 + 0 = 2.
    EXPECT_EQ(NativeObject::AsInt(object.Call("add", { 2 })), 2);
}

TEST(NativeObject, TypedViewsFallBackForOtherKinds)
{
    const NativeValue text = std::string("7");
    // A typed view does not convert: the string "7" is not parsed as a number, so the given
    // fallback -1 comes back.
    EXPECT_EQ(NativeObject::AsInt(text, -1), -1);
    EXPECT_EQ(NativeObject::AsString(NativeValue{ 7 }, "none"), "none");
    EXPECT_TRUE(NativeObject::AsBool(NativeValue{ true }));
    EXPECT_EQ(NativeObject::AsObject(text), nullptr);
}

TEST(NativeClass, BuildsInstancesThroughItsConstructor)
{
    auto nativeClass = NativeClass::Create("com.example.Made");
    // Until a constructor is set, NewObject answers null.
    EXPECT_EQ(nativeClass->NewObject(), nullptr);
    nativeClass->SetConstructor([](const NativeArgs&) { return std::make_shared<NativeObject>("com.example.Made"); });
    const auto made = nativeClass->NewObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "com.example.Made");
}

TEST(NativeThread, RunsListenerCallsOffTheCallingThreadInOrder)
{
    NativeThread thread;
    const auto caller = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> offThread{ true };
    for (int i = 0; i < 5; ++i) {
        // i is captured by value so each job keeps its own number, while order and offThread are
        // shared by reference with the worker.
        thread.Post([&, i] {
            offThread = offThread && std::this_thread::get_id() != caller;
            order.push_back(i);
        });
    }
    // order is a plain vector written by the worker, so it may be read only once every posted job
    // has finished.
    thread.WaitIdle();
    EXPECT_TRUE(offThread);
    EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 3, 4 }));
}
