package tavrin.test;

/** A host activity that has none of the methods the game calls. */
public class EmptyHost {
    public static void unrelated() {}
}
