// Every GL entry point that the device and the benchmarks call, defined here so that this program's calls
// come to these first: each counts the call and passes it on to the driver's function of the same name,
// found once in the libraries loaded after the program. A GL function missing from this list is called
// uncounted; the list follows the functions the GL device uses.

#include "GlCallCounter.h"

// Has to come before the GL headers: glext.h declares the newer functions only when this is
// defined. The wrappers below need those declarations twice over, for decltype to name each
// signature and for the C linkage the definitions take from them. With C++ mangled names they
// would no longer stand in front of the driver's functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{

// Named ahead of its definition because the list below holds pointers to it, while its constructor
// in turn calls EntryPoints.
class GlEntryPoint;

// The list of the entry points called at least once, in the order of their first calls. The list
// does not own them.
std::vector<const GlEntryPoint*>& EntryPoints()
{
    // Local to the function so that it is built on first use. A GL call made while another file's
    // globals are being constructed therefore still finds a list to register in. Nothing locks it,
    // so GL calls and snapshots must not run at the same time on different threads.
    static std::vector<const GlEntryPoint*> entryPoints;
    return entryPoints;
}

// One counted function: its name, the driver's function and the calls so far.
class GlEntryPoint
{
public:
    // RTLD_NEXT starts the search after the object this code is in. A search from the beginning
    // would find the wrapper of the same name in this program, and the wrapper would then call
    // itself without end. The name is kept as a pointer, not copied, so it must outlive the entry;
    // the wrappers pass string literals.
    explicit GlEntryPoint(const char* name) : m_Name(name), m_Driver(dlsym(RTLD_NEXT, name))
    {
        // Ends the program because a wrapper has no way to tell its caller that there is nothing
        // to call; going on would jump to a null address. As entries are made on first use, a
        // missing function shows up when it is first called, not at startup.
        if (m_Driver == nullptr)
        {
            std::fprintf(stderr, "the GL library has no %s\n", name);
            std::abort();
        }
        // Comes after the check, so the list holds only entries with a driver function. The
        // address stays valid because each entry is a static local of its wrapper and is never
        // moved.
        EntryPoints().push_back(this);
    }

    // The list refers to entries by address. A copy would not be registered by a copy constructor,
    // and the calls it counted would be missing from the tallies.
    GlEntryPoint(const GlEntryPoint&) = delete;
    GlEntryPoint& operator=(const GlEntryPoint&) = delete;

    // Counts a call and answers the driver's function to make it with.
    template <typename Function> Function Next()
    {
        // Counted before the driver runs, so a call that raises a GL error counts like one that
        // succeeds.
        ++m_Calls;
        // The pointer is stored without a type, so the caller must name the exact signature. Each
        // wrapper passes decltype of itself, which ties the cast to the header's declaration and
        // leaves no second copy of the signature to keep in step.
        return reinterpret_cast<Function>(m_Driver);
    }

    const char* Name() const { return m_Name; }
    uint64_t Calls() const { return m_Calls; }

private:
    // Also the key of this function in a tally, so two entries must not share a name.
    const char* const m_Name;
    void* const m_Driver;
    // Grows for the life of the process and is never reset. Callers that want the calls of one
    // stretch of work subtract two snapshots.
    uint64_t m_Calls = 0;
};

// Takes a snapshot of the counters. A function that has not been called yet has no entry, so it is
// absent from the result instead of being listed with zero. After 3 calls of glClear and 5 of
// glEnable, total is 8 and byFunction holds those two names.
GlCallTally CallsSoFar()
{
    GlCallTally tally;
    for (const GlEntryPoint* const entry : EntryPoints())
    {
        tally.total += entry->Calls();
        tally.byFunction[entry->Name()] = entry->Calls();
    }
    return tally;
}

} // namespace

// Runs the work once between two snapshots and returns the difference. If glClear stood at 10 and
// ends at 12, and glEnable was first called inside the work, 4 times, the result is glClear 2,
// glEnable 4 and total 6. As no counter is reset, one count may be taken inside another. GL calls
// from elsewhere in the program during the work are included.
GlCallTally CountGlCalls(const std::function<void()>& work)
{
    const GlCallTally before = CallsSoFar();
    work();
    const GlCallTally after = CallsSoFar();
    GlCallTally made;
    // Cannot wrap below zero, since the counters only grow between the two snapshots.
    made.total = after.total - before.total;
    // Walks the later snapshot because it holds every name of the earlier one, plus the functions
    // first called during the work.
    for (const auto& [function, calls] : after.byFunction)
    {
        // A function whose first call came during the work has no earlier count. Its whole count
        // then belongs to the work, hence the zero below.
        const auto earlier = before.byFunction.find(function);
        const uint64_t madeNow = calls - (earlier != before.byFunction.end() ? earlier->second : 0);
        // Leaves out functions that were called before but not during this work, so they do not
        // fill the printed line with zeros.
        if (madeNow > 0)
        {
            made.byFunction[function] = madeNow;
        }
    }
    return made;
}

// Prints the total, the average per draw and then the functions, most called first. The number of
// draws comes from the caller and is not taken from the counted draw functions. With 30 calls and
// 10 draws the line says 3.00 a draw.
void PrintGlCalls(const char* label, const GlCallTally& calls, uint64_t drawsPerFrame)
{
    // Copied into a vector because a map is ordered by its key and cannot be sorted by count.
    std::vector<std::pair<std::string, uint64_t>> byCount(calls.byFunction.begin(), calls.byFunction.end());
    // The stable sort leaves functions with equal counts in the order the tally had them, so equal
    // runs print equal lines.
    std::stable_sort(byCount.begin(), byCount.end(),
                     [](const auto& one, const auto& other) { return one.second > other.second; });
    // The cast to unsigned long long matches %llu whatever type uint64_t is on the platform. A
    // draw count of zero is raised to 1, which avoids dividing by zero and prints the total itself
    // as the average.
    std::printf("%s: %llu GL calls a frame, %.2f a draw (", label,
                static_cast<unsigned long long>(calls.total),
                static_cast<double>(calls.total) / static_cast<double>(std::max<uint64_t>(drawsPerFrame, 1)));
    // Empty for the first name only, so the list has no leading or trailing comma.
    const char* separator = "";
    for (const auto& [function, count] : byCount)
    {
        std::printf("%s%s %llu", separator, function.c_str(), static_cast<unsigned long long>(count));
        separator = ", ";
    }
    std::printf(")\n");
}

// The counted entry points, in the driver's signatures.
void APIENTRY glAlphaFunc(GLenum func, GLclampf ref)
{
    // The pattern of all the wrappers below: the static entry looks up the driver's function on
    // the first call, and later calls only add one and jump. The string must be exactly the
    // wrapper's own name. Nothing checks it against the signature, so another function's name
    // would be looked up, counted and called with the wrong arguments.
    static GlEntryPoint entry("glAlphaFunc");
    return entry.Next<decltype(&glAlphaFunc)>()(func, ref);
}

void APIENTRY glAttachShader(GLuint program, GLuint shader)
{
    static GlEntryPoint entry("glAttachShader");
    return entry.Next<decltype(&glAttachShader)>()(program, shader);
}

void APIENTRY glBindBuffer(GLenum target, GLuint buffer)
{
    static GlEntryPoint entry("glBindBuffer");
    return entry.Next<decltype(&glBindBuffer)>()(target, buffer);
}

void APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer)
{
    static GlEntryPoint entry("glBindFramebuffer");
    return entry.Next<decltype(&glBindFramebuffer)>()(target, framebuffer);
}

void APIENTRY glBindProgramPipeline(GLuint pipeline)
{
    static GlEntryPoint entry("glBindProgramPipeline");
    return entry.Next<decltype(&glBindProgramPipeline)>()(pipeline);
}

// The unit is a plain index from 0, not GL_TEXTURE0 plus an index. Sampler 0 gives the unit back
// to the texture's own sampling parameters.
void APIENTRY glBindSampler(GLuint unit, GLuint sampler)
{
    static GlEntryPoint entry("glBindSampler");
    return entry.Next<decltype(&glBindSampler)>()(unit, sampler);
}

// One call does what otherwise takes glActiveTexture and glBindTexture, so a texture change adds 1
// to the tally. Those two are not wrapped here and would go uncounted.
void APIENTRY glBindTextureUnit(GLuint unit, GLuint texture)
{
    static GlEntryPoint entry("glBindTextureUnit");
    return entry.Next<decltype(&glBindTextureUnit)>()(unit, texture);
}

void APIENTRY glBindVertexArray(GLuint array)
{
    static GlEntryPoint entry("glBindVertexArray");
    return entry.Next<decltype(&glBindVertexArray)>()(array);
}

void APIENTRY glBlendColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    static GlEntryPoint entry("glBlendColor");
    return entry.Next<decltype(&glBlendColor)>()(red, green, blue, alpha);
}

void APIENTRY glBlendEquation(GLenum mode)
{
    static GlEntryPoint entry("glBlendEquation");
    return entry.Next<decltype(&glBlendEquation)>()(mode);
}

void APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    static GlEntryPoint entry("glBlendFunc");
    return entry.Next<decltype(&glBlendFunc)>()(sfactor, dfactor);
}

// The eight numbers are the corners of two rectangles, not positions and sizes. They are handed on
// in the same order, and swapping any of them would stretch or mirror the copy without a compile
// error.
void APIENTRY glBlitNamedFramebuffer(GLuint readFramebuffer, GLuint drawFramebuffer, GLint srcX0, GLint srcY0,
                                     GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                                     GLint dstY1, GLbitfield mask, GLenum filter)
{
    static GlEntryPoint entry("glBlitNamedFramebuffer");
    return entry.Next<decltype(&glBlitNamedFramebuffer)>()(readFramebuffer, drawFramebuffer, srcX0, srcY0,
                                                           srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask,
                                                           filter);
}

// One call whichever buffers the mask names: clearing colour, depth and stencil together counts 1.
void APIENTRY glClear(GLbitfield mask)
{
    static GlEntryPoint entry("glClear");
    return entry.Next<decltype(&glClear)>()(mask);
}

void APIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    static GlEntryPoint entry("glClearColor");
    return entry.Next<decltype(&glClearColor)>()(red, green, blue, alpha);
}

void APIENTRY glClearDepth(GLclampd depth)
{
    static GlEntryPoint entry("glClearDepth");
    return entry.Next<decltype(&glClearDepth)>()(depth);
}

// Clears depth and stencil in a single counted call, where two separate clears would count 2.
void APIENTRY glClearNamedFramebufferfi(GLuint framebuffer, GLenum buffer, GLint drawbuffer, GLfloat depth,
                                        GLint stencil)
{
    static GlEntryPoint entry("glClearNamedFramebufferfi");
    return entry.Next<decltype(&glClearNamedFramebufferfi)>()(framebuffer, buffer, drawbuffer, depth,
                                                              stencil);
}

void APIENTRY glClearNamedFramebufferfv(GLuint framebuffer, GLenum buffer, GLint drawbuffer,
                                        const GLfloat* value)
{
    static GlEntryPoint entry("glClearNamedFramebufferfv");
    return entry.Next<decltype(&glClearNamedFramebufferfv)>()(framebuffer, buffer, drawbuffer, value);
}

void APIENTRY glClearStencil(GLint s)
{
    static GlEntryPoint entry("glClearStencil");
    return entry.Next<decltype(&glClearStencil)>()(s);
}

void APIENTRY glClipControl(GLenum origin, GLenum depth)
{
    static GlEntryPoint entry("glClipControl");
    return entry.Next<decltype(&glClipControl)>()(origin, depth);
}

void APIENTRY glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    static GlEntryPoint entry("glColorMask");
    return entry.Next<decltype(&glColorMask)>()(red, green, blue, alpha);
}

void APIENTRY glCompileShader(GLuint shader)
{
    static GlEntryPoint entry("glCompileShader");
    return entry.Next<decltype(&glCompileShader)>()(shader);
}

// Counts calls, not objects: asking for 8 buffers at once adds 1, and asking 8 times for one
// buffer adds 8. The same holds for the other functions here that take a number of names.
void APIENTRY glCreateBuffers(GLsizei n, GLuint* buffers)
{
    static GlEntryPoint entry("glCreateBuffers");
    return entry.Next<decltype(&glCreateBuffers)>()(n, buffers);
}

void APIENTRY glCreateFramebuffers(GLsizei n, GLuint* framebuffers)
{
    static GlEntryPoint entry("glCreateFramebuffers");
    return entry.Next<decltype(&glCreateFramebuffers)>()(n, framebuffers);
}

// The wrappers that return something pass the driver's answer back untouched, here the new
// program's name, or 0 on failure.
GLuint APIENTRY glCreateProgram()
{
    static GlEntryPoint entry("glCreateProgram");
    return entry.Next<decltype(&glCreateProgram)>()();
}

void APIENTRY glCreateProgramPipelines(GLsizei n, GLuint* pipelines)
{
    static GlEntryPoint entry("glCreateProgramPipelines");
    return entry.Next<decltype(&glCreateProgramPipelines)>()(n, pipelines);
}

void APIENTRY glCreateRenderbuffers(GLsizei n, GLuint* renderbuffers)
{
    static GlEntryPoint entry("glCreateRenderbuffers");
    return entry.Next<decltype(&glCreateRenderbuffers)>()(n, renderbuffers);
}

void APIENTRY glCreateSamplers(GLsizei n, GLuint* samplers)
{
    static GlEntryPoint entry("glCreateSamplers");
    return entry.Next<decltype(&glCreateSamplers)>()(n, samplers);
}

GLuint APIENTRY glCreateShader(GLenum type)
{
    static GlEntryPoint entry("glCreateShader");
    return entry.Next<decltype(&glCreateShader)>()(type);
}

// Compiles and links from source in one counted call. The route through glCreateShader,
// glShaderSource, glCompileShader, glAttachShader and glLinkProgram adds at least one for each
// step.
GLuint APIENTRY glCreateShaderProgramv(GLenum type, GLsizei count, const GLchar* const* strings)
{
    static GlEntryPoint entry("glCreateShaderProgramv");
    return entry.Next<decltype(&glCreateShaderProgramv)>()(type, count, strings);
}

void APIENTRY glCreateTextures(GLenum target, GLsizei n, GLuint* textures)
{
    static GlEntryPoint entry("glCreateTextures");
    return entry.Next<decltype(&glCreateTextures)>()(target, n, textures);
}

void APIENTRY glCreateVertexArrays(GLsizei n, GLuint* arrays)
{
    static GlEntryPoint entry("glCreateVertexArrays");
    return entry.Next<decltype(&glCreateVertexArrays)>()(n, arrays);
}

void APIENTRY glCullFace(GLenum mode)
{
    static GlEntryPoint entry("glCullFace");
    return entry.Next<decltype(&glCullFace)>()(mode);
}

// GL ignores a name of 0 in the list, but the call is counted all the same.
void APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    static GlEntryPoint entry("glDeleteBuffers");
    return entry.Next<decltype(&glDeleteBuffers)>()(n, buffers);
}

void APIENTRY glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers)
{
    static GlEntryPoint entry("glDeleteFramebuffers");
    return entry.Next<decltype(&glDeleteFramebuffers)>()(n, framebuffers);
}

void APIENTRY glDeleteProgram(GLuint program)
{
    static GlEntryPoint entry("glDeleteProgram");
    return entry.Next<decltype(&glDeleteProgram)>()(program);
}

void APIENTRY glDeleteProgramPipelines(GLsizei n, const GLuint* pipelines)
{
    static GlEntryPoint entry("glDeleteProgramPipelines");
    return entry.Next<decltype(&glDeleteProgramPipelines)>()(n, pipelines);
}

void APIENTRY glDeleteRenderbuffers(GLsizei n, const GLuint* renderbuffers)
{
    static GlEntryPoint entry("glDeleteRenderbuffers");
    return entry.Next<decltype(&glDeleteRenderbuffers)>()(n, renderbuffers);
}

void APIENTRY glDeleteSamplers(GLsizei count, const GLuint* samplers)
{
    static GlEntryPoint entry("glDeleteSamplers");
    return entry.Next<decltype(&glDeleteSamplers)>()(count, samplers);
}

void APIENTRY glDeleteShader(GLuint shader)
{
    static GlEntryPoint entry("glDeleteShader");
    return entry.Next<decltype(&glDeleteShader)>()(shader);
}

void APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    static GlEntryPoint entry("glDeleteTextures");
    return entry.Next<decltype(&glDeleteTextures)>()(n, textures);
}

void APIENTRY glDeleteVertexArrays(GLsizei n, const GLuint* arrays)
{
    static GlEntryPoint entry("glDeleteVertexArrays");
    return entry.Next<decltype(&glDeleteVertexArrays)>()(n, arrays);
}

void APIENTRY glDepthFunc(GLenum func)
{
    static GlEntryPoint entry("glDepthFunc");
    return entry.Next<decltype(&glDepthFunc)>()(func);
}

void APIENTRY glDepthMask(GLboolean flag)
{
    static GlEntryPoint entry("glDepthMask");
    return entry.Next<decltype(&glDepthMask)>()(flag);
}

void APIENTRY glDepthRangef(GLfloat n, GLfloat f)
{
    static GlEntryPoint entry("glDepthRangef");
    return entry.Next<decltype(&glDepthRangef)>()(n, f);
}

void APIENTRY glDisable(GLenum cap)
{
    static GlEntryPoint entry("glDisable");
    return entry.Next<decltype(&glDisable)>()(cap);
}

void APIENTRY glDisableVertexArrayAttrib(GLuint vaobj, GLuint index)
{
    static GlEntryPoint entry("glDisableVertexArrayAttrib");
    return entry.Next<decltype(&glDisableVertexArrayAttrib)>()(vaobj, index);
}

// This and glDrawElementsBaseVertex are the draw functions counted here. Their sum in a tally can
// be compared with the drawsPerFrame given to PrintGlCalls.
void APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static GlEntryPoint entry("glDrawArrays");
    return entry.Next<decltype(&glDrawArrays)>()(mode, first, count);
}

// With an element buffer bound, indices is a byte offset in that buffer dressed as a pointer, so
// it must be passed on and never read here. The base vertex is added to each index: index 5 with
// base vertex 100 fetches vertex 105.
void APIENTRY glDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                       GLint basevertex)
{
    static GlEntryPoint entry("glDrawElementsBaseVertex");
    return entry.Next<decltype(&glDrawElementsBaseVertex)>()(mode, count, type, indices, basevertex);
}

void APIENTRY glEnable(GLenum cap)
{
    static GlEntryPoint entry("glEnable");
    return entry.Next<decltype(&glEnable)>()(cap);
}

void APIENTRY glEnableVertexArrayAttrib(GLuint vaobj, GLuint index)
{
    static GlEntryPoint entry("glEnableVertexArrayAttrib");
    return entry.Next<decltype(&glEnableVertexArrayAttrib)>()(vaobj, index);
}

void APIENTRY glFrontFace(GLenum mode)
{
    static GlEntryPoint entry("glFrontFace");
    return entry.Next<decltype(&glFrontFace)>()(mode);
}

void APIENTRY glGenerateTextureMipmap(GLuint texture)
{
    static GlEntryPoint entry("glGenerateTextureMipmap");
    return entry.Next<decltype(&glGenerateTextureMipmap)>()(texture);
}

// Error checks are calls too: a caller that checks after each draw adds one to the calls per draw.
// Reading an error also clears it, so the wrapper must not ask on its own account, or the caller
// would miss the error.
GLenum APIENTRY glGetError()
{
    static GlEntryPoint entry("glGetError");
    return entry.Next<decltype(&glGetError)>()();
}

// How many integers the driver writes depends on pname, for example four for GL_VIEWPORT. The
// caller must provide the room, as the wrapper cannot know the size.
void APIENTRY glGetIntegerv(GLenum pname, GLint* params)
{
    static GlEntryPoint entry("glGetIntegerv");
    return entry.Next<decltype(&glGetIntegerv)>()(pname, params);
}

void APIENTRY glGetNamedBufferSubData(GLuint buffer, GLintptr offset, GLsizeiptr size, void* data)
{
    static GlEntryPoint entry("glGetNamedBufferSubData");
    return entry.Next<decltype(&glGetNamedBufferSubData)>()(buffer, offset, size, data);
}

void APIENTRY glGetNamedFramebufferAttachmentParameteriv(GLuint framebuffer, GLenum attachment, GLenum pname,
                                                         GLint* params)
{
    static GlEntryPoint entry("glGetNamedFramebufferAttachmentParameteriv");
    return entry.Next<decltype(&glGetNamedFramebufferAttachmentParameteriv)>()(framebuffer, attachment, pname,
                                                                               params);
}

void APIENTRY glGetNamedFramebufferParameteriv(GLuint framebuffer, GLenum pname, GLint* param)
{
    static GlEntryPoint entry("glGetNamedFramebufferParameteriv");
    return entry.Next<decltype(&glGetNamedFramebufferParameteriv)>()(framebuffer, pname, param);
}

void APIENTRY glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    static GlEntryPoint entry("glGetProgramInfoLog");
    return entry.Next<decltype(&glGetProgramInfoLog)>()(program, bufSize, length, infoLog);
}

void APIENTRY glGetProgramInterfaceiv(GLuint program, GLenum programInterface, GLenum pname, GLint* params)
{
    static GlEntryPoint entry("glGetProgramInterfaceiv");
    return entry.Next<decltype(&glGetProgramInterfaceiv)>()(program, programInterface, pname, params);
}

void APIENTRY glGetProgramResourceName(GLuint program, GLenum programInterface, GLuint index, GLsizei bufSize,
                                       GLsizei* length, GLchar* name)
{
    static GlEntryPoint entry("glGetProgramResourceName");
    return entry.Next<decltype(&glGetProgramResourceName)>()(program, programInterface, index, bufSize,
                                                             length, name);
}

// propCount is the length of props, while count is the room in params. Both are GLsizei, so
// exchanging them would compile.
void APIENTRY glGetProgramResourceiv(GLuint program, GLenum programInterface, GLuint index, GLsizei propCount,
                                     const GLenum* props, GLsizei count, GLsizei* length, GLint* params)
{
    static GlEntryPoint entry("glGetProgramResourceiv");
    return entry.Next<decltype(&glGetProgramResourceiv)>()(program, programInterface, index, propCount, props,
                                                           count, length, params);
}

void APIENTRY glGetProgramiv(GLuint program, GLenum pname, GLint* params)
{
    static GlEntryPoint entry("glGetProgramiv");
    return entry.Next<decltype(&glGetProgramiv)>()(program, pname, params);
}

void APIENTRY glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    static GlEntryPoint entry("glGetShaderInfoLog");
    return entry.Next<decltype(&glGetShaderInfoLog)>()(shader, bufSize, length, infoLog);
}

void APIENTRY glGetShaderiv(GLuint shader, GLenum pname, GLint* params)
{
    static GlEntryPoint entry("glGetShaderiv");
    return entry.Next<decltype(&glGetShaderiv)>()(shader, pname, params);
}

// With a pixel pack buffer bound, pixels is an offset in that buffer and not an address to write
// to.
void APIENTRY glGetTextureImage(GLuint texture, GLint level, GLenum format, GLenum type, GLsizei bufSize,
                                void* pixels)
{
    static GlEntryPoint entry("glGetTextureImage");
    return entry.Next<decltype(&glGetTextureImage)>()(texture, level, format, type, bufSize, pixels);
}

// Answers -1 for a name that is not an active uniform. The glProgramUniform functions ignore
// location -1, yet such calls still count.
GLint APIENTRY glGetUniformLocation(GLuint program, const GLchar* name)
{
    static GlEntryPoint entry("glGetUniformLocation");
    return entry.Next<decltype(&glGetUniformLocation)>()(program, name);
}

void APIENTRY glLinkProgram(GLuint program)
{
    static GlEntryPoint entry("glLinkProgram");
    return entry.Next<decltype(&glLinkProgram)>()(program);
}

// May be called again for the same buffer to replace its storage, so it can appear in a steady
// frame. glNamedBufferStorage fixes the storage once and belongs to the making of a buffer.
void APIENTRY glNamedBufferData(GLuint buffer, GLsizeiptr size, const void* data, GLenum usage)
{
    static GlEntryPoint entry("glNamedBufferData");
    return entry.Next<decltype(&glNamedBufferData)>()(buffer, size, data, usage);
}

void APIENTRY glNamedBufferStorage(GLuint buffer, GLsizeiptr size, const void* data, GLbitfield flags)
{
    static GlEntryPoint entry("glNamedBufferStorage");
    return entry.Next<decltype(&glNamedBufferStorage)>()(buffer, size, data, flags);
}

void APIENTRY glNamedBufferSubData(GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data)
{
    static GlEntryPoint entry("glNamedBufferSubData");
    return entry.Next<decltype(&glNamedBufferSubData)>()(buffer, offset, size, data);
}

void APIENTRY glNamedFramebufferDrawBuffers(GLuint framebuffer, GLsizei n, const GLenum* bufs)
{
    static GlEntryPoint entry("glNamedFramebufferDrawBuffers");
    return entry.Next<decltype(&glNamedFramebufferDrawBuffers)>()(framebuffer, n, bufs);
}

void APIENTRY glNamedFramebufferReadBuffer(GLuint framebuffer, GLenum src)
{
    static GlEntryPoint entry("glNamedFramebufferReadBuffer");
    return entry.Next<decltype(&glNamedFramebufferReadBuffer)>()(framebuffer, src);
}

void APIENTRY glNamedFramebufferRenderbuffer(GLuint framebuffer, GLenum attachment, GLenum renderbuffertarget,
                                             GLuint renderbuffer)
{
    static GlEntryPoint entry("glNamedFramebufferRenderbuffer");
    return entry.Next<decltype(&glNamedFramebufferRenderbuffer)>()(framebuffer, attachment,
                                                                   renderbuffertarget, renderbuffer);
}

void APIENTRY glNamedFramebufferTexture(GLuint framebuffer, GLenum attachment, GLuint texture, GLint level)
{
    static GlEntryPoint entry("glNamedFramebufferTexture");
    return entry.Next<decltype(&glNamedFramebufferTexture)>()(framebuffer, attachment, texture, level);
}

void APIENTRY glNamedRenderbufferStorage(GLuint renderbuffer, GLenum internalformat, GLsizei width,
                                         GLsizei height)
{
    static GlEntryPoint entry("glNamedRenderbufferStorage");
    return entry.Next<decltype(&glNamedRenderbufferStorage)>()(renderbuffer, internalformat, width, height);
}

void APIENTRY glPixelStorei(GLenum pname, GLint param)
{
    static GlEntryPoint entry("glPixelStorei");
    return entry.Next<decltype(&glPixelStorei)>()(pname, param);
}

void APIENTRY glPolygonMode(GLenum face, GLenum mode)
{
    static GlEntryPoint entry("glPolygonMode");
    return entry.Next<decltype(&glPolygonMode)>()(face, mode);
}

// The glProgramUniform functions name their program, so no glUseProgram is needed before them and
// none is added to the tally.
void APIENTRY glProgramUniform1f(GLuint program, GLint location, GLfloat v0)
{
    static GlEntryPoint entry("glProgramUniform1f");
    return entry.Next<decltype(&glProgramUniform1f)>()(program, location, v0);
}

void APIENTRY glProgramUniform1fv(GLuint program, GLint location, GLsizei count, const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniform1fv");
    return entry.Next<decltype(&glProgramUniform1fv)>()(program, location, count, value);
}

void APIENTRY glProgramUniform2f(GLuint program, GLint location, GLfloat v0, GLfloat v1)
{
    static GlEntryPoint entry("glProgramUniform2f");
    return entry.Next<decltype(&glProgramUniform2f)>()(program, location, v0, v1);
}

void APIENTRY glProgramUniform2fv(GLuint program, GLint location, GLsizei count, const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniform2fv");
    return entry.Next<decltype(&glProgramUniform2fv)>()(program, location, count, value);
}

void APIENTRY glProgramUniform3f(GLuint program, GLint location, GLfloat v0, GLfloat v1, GLfloat v2)
{
    static GlEntryPoint entry("glProgramUniform3f");
    return entry.Next<decltype(&glProgramUniform3f)>()(program, location, v0, v1, v2);
}

void APIENTRY glProgramUniform3fv(GLuint program, GLint location, GLsizei count, const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniform3fv");
    return entry.Next<decltype(&glProgramUniform3fv)>()(program, location, count, value);
}

void APIENTRY glProgramUniform4f(GLuint program, GLint location, GLfloat v0, GLfloat v1, GLfloat v2,
                                 GLfloat v3)
{
    static GlEntryPoint entry("glProgramUniform4f");
    return entry.Next<decltype(&glProgramUniform4f)>()(program, location, v0, v1, v2, v3);
}

// The count is in vectors, not floats: 16 of them read 64 floats from value. Sent together they
// are one call, sent one by one they are 16.
void APIENTRY glProgramUniform4fv(GLuint program, GLint location, GLsizei count, const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniform4fv");
    return entry.Next<decltype(&glProgramUniform4fv)>()(program, location, count, value);
}

void APIENTRY glProgramUniformMatrix3fv(GLuint program, GLint location, GLsizei count, GLboolean transpose,
                                        const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniformMatrix3fv");
    return entry.Next<decltype(&glProgramUniformMatrix3fv)>()(program, location, count, transpose, value);
}

void APIENTRY glProgramUniformMatrix4fv(GLuint program, GLint location, GLsizei count, GLboolean transpose,
                                        const GLfloat* value)
{
    static GlEntryPoint entry("glProgramUniformMatrix4fv");
    return entry.Next<decltype(&glProgramUniformMatrix4fv)>()(program, location, count, transpose, value);
}

void APIENTRY glProvokingVertex(GLenum mode)
{
    static GlEntryPoint entry("glProvokingVertex");
    return entry.Next<decltype(&glProvokingVertex)>()(mode);
}

void APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                           GLvoid* pixels)
{
    static GlEntryPoint entry("glReadPixels");
    return entry.Next<decltype(&glReadPixels)>()(x, y, width, height, format, type, pixels);
}

// The driver reads as many floats as pname calls for, four for GL_TEXTURE_BORDER_COLOR, so param
// must point at that many.
void APIENTRY glSamplerParameterfv(GLuint sampler, GLenum pname, const GLfloat* param)
{
    static GlEntryPoint entry("glSamplerParameterfv");
    return entry.Next<decltype(&glSamplerParameterfv)>()(sampler, pname, param);
}

void APIENTRY glSamplerParameteri(GLuint sampler, GLenum pname, GLint param)
{
    static GlEntryPoint entry("glSamplerParameteri");
    return entry.Next<decltype(&glSamplerParameteri)>()(sampler, pname, param);
}

void APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    static GlEntryPoint entry("glScissor");
    return entry.Next<decltype(&glScissor)>()(x, y, width, height);
}

// A null length means that each string ends with a zero character. GL copies the text during the
// call, so the caller may release it afterwards.
void APIENTRY glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length)
{
    static GlEntryPoint entry("glShaderSource");
    return entry.Next<decltype(&glShaderSource)>()(shader, count, string, length);
}

void APIENTRY glStencilFunc(GLenum func, GLint ref, GLuint mask)
{
    static GlEntryPoint entry("glStencilFunc");
    return entry.Next<decltype(&glStencilFunc)>()(func, ref, mask);
}

void APIENTRY glStencilMask(GLuint mask)
{
    static GlEntryPoint entry("glStencilMask");
    return entry.Next<decltype(&glStencilMask)>()(mask);
}

void APIENTRY glStencilOp(GLenum fail, GLenum zfail, GLenum zpass)
{
    static GlEntryPoint entry("glStencilOp");
    return entry.Next<decltype(&glStencilOp)>()(fail, zfail, zpass);
}

void APIENTRY glTextureParameteri(GLuint texture, GLenum pname, GLint param)
{
    static GlEntryPoint entry("glTextureParameteri");
    return entry.Next<decltype(&glTextureParameteri)>()(texture, pname, param);
}

// Allocates all the levels in one call, after which size and format cannot change. A 256 by 256
// texture can have at most 9 levels, from 256 down to 1.
void APIENTRY glTextureStorage2D(GLuint texture, GLsizei levels, GLenum internalformat, GLsizei width,
                                 GLsizei height)
{
    static GlEntryPoint entry("glTextureStorage2D");
    return entry.Next<decltype(&glTextureStorage2D)>()(texture, levels, internalformat, width, height);
}

void APIENTRY glTextureStorage3D(GLuint texture, GLsizei levels, GLenum internalformat, GLsizei width,
                                 GLsizei height, GLsizei depth)
{
    static GlEntryPoint entry("glTextureStorage3D");
    return entry.Next<decltype(&glTextureStorage3D)>()(texture, levels, internalformat, width, height, depth);
}

void APIENTRY glTextureSubImage2D(GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                  GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    static GlEntryPoint entry("glTextureSubImage2D");
    return entry.Next<decltype(&glTextureSubImage2D)>()(texture, level, xoffset, yoffset, width, height,
                                                        format, type, pixels);
}

// For an array texture, zoffset and depth select layers, so several layers can be filled by one
// counted call.
void APIENTRY glTextureSubImage3D(GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLint zoffset,
                                  GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type,
                                  const void* pixels)
{
    static GlEntryPoint entry("glTextureSubImage3D");
    return entry.Next<decltype(&glTextureSubImage3D)>()(texture, level, xoffset, yoffset, zoffset, width,
                                                        height, depth, format, type, pixels);
}

// A program set here takes precedence over a bound program pipeline. Code that draws with
// pipelines has to have program 0 in use.
void APIENTRY glUseProgram(GLuint program)
{
    static GlEntryPoint entry("glUseProgram");
    return entry.Next<decltype(&glUseProgram)>()(program);
}

void APIENTRY glUseProgramStages(GLuint pipeline, GLbitfield stages, GLuint program)
{
    static GlEntryPoint entry("glUseProgramStages");
    return entry.Next<decltype(&glUseProgramStages)>()(pipeline, stages, program);
}

void APIENTRY glVertexArrayAttribBinding(GLuint vaobj, GLuint attribindex, GLuint bindingindex)
{
    static GlEntryPoint entry("glVertexArrayAttribBinding");
    return entry.Next<decltype(&glVertexArrayAttribBinding)>()(vaobj, attribindex, bindingindex);
}

// The relative offset is added to the offset of the buffer binding. With binding offset 64, stride
// 24 and relative offset 12, vertex 2 is read at 64 + 48 + 12 = 124.
void APIENTRY glVertexArrayAttribFormat(GLuint vaobj, GLuint attribindex, GLint size, GLenum type,
                                        GLboolean normalized, GLuint relativeoffset)
{
    static GlEntryPoint entry("glVertexArrayAttribFormat");
    return entry.Next<decltype(&glVertexArrayAttribFormat)>()(vaobj, attribindex, size, type, normalized,
                                                              relativeoffset);
}

void APIENTRY glVertexArrayElementBuffer(GLuint vaobj, GLuint buffer)
{
    static GlEntryPoint entry("glVertexArrayElementBuffer");
    return entry.Next<decltype(&glVertexArrayElementBuffer)>()(vaobj, buffer);
}

// A stride of 0 does not mean tightly packed here, as it does for glVertexAttribPointer: each
// vertex would read the same data.
void APIENTRY glVertexArrayVertexBuffer(GLuint vaobj, GLuint bindingindex, GLuint buffer, GLintptr offset,
                                        GLsizei stride)
{
    static GlEntryPoint entry("glVertexArrayVertexBuffer");
    return entry.Next<decltype(&glVertexArrayVertexBuffer)>()(vaobj, bindingindex, buffer, offset, stride);
}

// The rectangle starts at the lower left corner, and its last two values are a width and a height,
// not a second corner.
void APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    static GlEntryPoint entry("glViewport");
    return entry.Next<decltype(&glViewport)>()(x, y, width, height);
}
