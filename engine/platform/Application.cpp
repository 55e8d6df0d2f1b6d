/*
 * Holds the process-wide application pointer, set by the constructor, and the GL attributes, which
 * can be set and read without an instance.
 */
#include "engine/platform/Application.h"

namespace eng {
namespace {
Application* g_application = nullptr;
GLContextAttributes g_attributes;
}  // namespace

Application::Application() { g_application = this; }
Application::~Application() {
    // A newer instance may have taken the pointer over; leave it then.
    if (g_application == this) g_application = nullptr;
}
Application* Application::getInstance() { return g_application; }
void Application::setGLContextAttributes(const GLContextAttributes& attrs) { g_attributes = attrs; }
GLContextAttributes Application::getGLContextAttributes() { return g_attributes; }

}  // namespace eng
